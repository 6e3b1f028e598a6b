// A table as people hand it over: pasted from a spreadsheet or saved by one. The bytes are told
// apart by reading them (a byte-order mark, then whether they are valid UTF-8), never by a file
// name; the text is comma- or TAB-separated, or a single column, with quoted fields that may hold
// the separator, quotes and line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/MarkedText.h"

namespace addresslist {

using Row = std::vector<std::u16string>;
using Table = std::vector<Row>;

struct DecodedText {
  platform::TextEncoding encoding;  // Ansi is code page 932
  std::u16string text;
};

// A mark chooses UTF-8 or UTF-16; without one, bytes that are valid UTF-8 are UTF-8 and any
// others code page 932.
DecodedText DecodeTableBytes(std::string_view bytes);

enum class Separator { Comma, Tab, None };

// TAB when the first record holds one (what a spreadsheet puts on the clipboard), else a comma
// when it holds one, else a single column.
Separator DetectSeparator(std::u16string_view text);

// The rows of the text. A record ends at CR LF, CR or LF outside quotes; an empty line is a row
// of one empty field, so a pasted column keeps its blank cells in place; a line end at the very
// end adds no row. A field that starts with a quote runs to the closing quote, "" being a quote;
// text after the closing quote is kept as it stands, so nothing is lost.
Table ParseTable(std::u16string_view text, Separator separator);
inline Table ParseTable(std::u16string_view text) { return ParseTable(text, DetectSeparator(text)); }

}  // namespace addresslist
