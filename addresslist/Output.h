// What comes out of a conversion: the input's rows, in the input's order, with the new columns
// the user chose beside them, or the new columns alone to paste back beside the table.
#pragma once

#include <string>
#include <vector>

#include "Conversion.h"
#include "TableText.h"

namespace addresslist {

enum class OutputColumn { Code, Verdict, Reason, Agreement, Prefecture, City, TownArea, Rest, Name };
enum class CodeForm { Digits, Hyphen, Mark };  // 1000005, 100-0005, 〒100-0005

struct OutputOptions {
  std::vector<OutputColumn> columns;
  CodeForm codeForm = CodeForm::Hyphen;
  bool withInput = true;  // the input's own columns first
};

// The new columns that a direction gives, in their order.
std::vector<OutputColumn> ColumnsOf(Direction direction);
std::u16string_view ColumnTitle(OutputColumn column);

std::u16string FormatCode(const std::string& sevenDigits, CodeForm form);

// The rows to write: one for every row of the table, the header row (when there is one) with
// the new columns' titles. results are the rows after the header, as ConvertRows gives them; a
// row without a result (a cancelled conversion) gets empty new cells. Every row of the input
// has as many cells as the widest row, so the new columns stand in one place.
Table OutputRows(const Table& table, bool header, const std::vector<RowResult>& results, const OutputOptions& options);

}  // namespace addresslist
