// The command language of kelmora-query: one command a line, fields separated by TAB, in UTF-8.
//   cities<TAB>PREFECTURE   towns<TAB>CITY   code<TAB>CITY<TAB>TOWNAREA   addr<TAB>CODE
//   find<TAB>TEXT   find<TAB>TEXT<TAB>LIMIT   match<TAB>TEXT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "address/AddressReader.h"

class SearchProgram;

// The store and what the commands build on it when first asked.
struct QuerySession {
  SearchProgram& store;
  std::unique_ptr<address::AddressReader> reader;  // built at the first match
};

// Runs one command and returns its answer as one line of UTF-8 text, escaped as EscapeOneLine
// escapes it (match: each field so, joined by TAB), or nothing for a line that is no command.
std::optional<std::string> RunQueryCommand(QuerySession& session, std::string_view utf8Line);

// ANSI text from the store as UTF-8, and back.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
