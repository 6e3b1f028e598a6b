// Writing a table out: a CSV file (UTF-8 with a byte-order mark, or code page 932), and the two
// forms a spreadsheet takes from the clipboard, TAB-separated text and an HTML table whose cells
// are text, so that a code keeps its leading 0 and 1-2-3 stays an address, not a date.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TableText.h"

namespace addresslist {

enum class CsvEncoding { Utf8WithMark, Cp932 };

// A row (from 0) holding characters that code page 932 lacks, and those characters, each once.
struct LackingRow {
  std::size_t row;
  std::u16string characters;
};
std::vector<LackingRow> RowsLackingInCp932(const Table& rows);

struct CsvFile {
  std::string bytes;                // empty when a row cannot be written
  std::vector<LackingRow> lacking;  // for code page 932: the rows that refused the save
};
// Fields holding a comma, a quote or a line break are quoted, quotes doubled; every row ends in
// CR LF. In code page 932 a character it lacks is never written as '?': the file is refused.
CsvFile EncodeCsv(const Table& rows, CsvEncoding encoding);

// TAB-separated, rows ending in CR LF, fields quoted as spreadsheets quote them.
std::u16string ClipboardText(const Table& rows);
// A whole HTML document with one table; every cell is marked as text.
std::u16string ClipboardHtml(const Table& rows);

}  // namespace addresslist
