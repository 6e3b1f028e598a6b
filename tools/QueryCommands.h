// The command language of kelmora-query: one command a line, fields separated by TAB, in UTF-8.
//   cities<TAB>PREFECTURE   towns<TAB>CITY   code<TAB>CITY<TAB>TOWNAREA   addr<TAB>CODE
//   find<TAB>TEXT   find<TAB>TEXT<TAB>LIMIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

class SearchProgram;

// Runs one command on the store and returns its answer as UTF-8 text, or nothing for a line
// that is no command.
std::optional<std::string> RunQueryCommand(SearchProgram& store, std::string_view utf8Line);

// ANSI text from the store as UTF-8, and back.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
