/*
 * Builds the table to write from the input table and the conversion's results. OutputRows walks
 * the input rows, optionally copies their cells, and appends one cell per chosen column, taken
 * from ColumnTitle for the header and from CellOf for the other rows. Rows and results are matched
 * by position alone, so the results must start right after the header.
 */
#include "Output.h"

#include <algorithm>

namespace addresslist {

std::vector<OutputColumn> ColumnsOf(Direction direction) {
  using enum OutputColumn;
  switch (direction) {
    case Direction::AddressToCode:
      // Only this direction offers Rest; PlacesReading fills no rest for a code, and there the
      // code is already the input.
      return {Code, Verdict, Reason, Prefecture, City, TownArea, Rest, Name};
    case Direction::CodeToAddress:
      return {Verdict, Reason, Prefecture, City, TownArea, Name};
    case Direction::CheckCode:
      break;
  }
  return {Agreement, Code, Verdict, Reason, Prefecture, City, TownArea};
}

std::u16string_view ColumnTitle(OutputColumn column) {
  switch (column) {
    case OutputColumn::Code:
      return u"郵便番号";
    case OutputColumn::Verdict:
      return u"判定";
    case OutputColumn::Reason:
      return u"理由";
    case OutputColumn::Agreement:
      return u"照合";
    case OutputColumn::Prefecture:
      return u"都道府県";
    case OutputColumn::City:
      return u"市区町村";
    case OutputColumn::TownArea:
      return u"町域";
    case OutputColumn::Rest:
      return u"番地以降";
    case OutputColumn::Name:
      break;
  }
  return u"事業所・建物";
}

std::u16string FormatCode(const std::string& sevenDigits, CodeForm form) {
  std::u16string code(sevenDigits.begin(), sevenDigits.end());
  // Any other length is returned as it stands, which also keeps the insertion at position 3 within
  // the text.
  if (form == CodeForm::Digits || code.size() != 7) return code;
  code.insert(3, 1, u'-');
  // Must follow the hyphen: 1000005 becomes 100-0005, then 〒100-0005. Put first, the mark would
  // shift the hyphen one digit to the left.
  if (form == CodeForm::Mark) code.insert(0, 1, u'〒');
  return code;
}

namespace {

std::u16string CellOf(const RowResult& result, OutputColumn column, CodeForm form) {
  const address::Reading& reading = result.reading;
  switch (column) {
    case OutputColumn::Code: {
      // An ambiguous reading lists all its candidates in one cell, such as 100-0005,100-0006.
      std::u16string codes;
      for (const std::string& code : reading.codes) {
        if (!codes.empty()) codes += u',';
        codes += FormatCode(code, form);
      }
      return codes;
    }
    case OutputColumn::Verdict:
      // Takes the whole result, not just the reading, because a picked row has its own word.
      return std::u16string(VerdictText(result));
    case OutputColumn::Reason:
      return std::u16string(ReasonText(reading.reason));
    case OutputColumn::Agreement:
      return std::u16string(AgreementText(result.agreement));
    case OutputColumn::Prefecture:
      return reading.prefecture;
    case OutputColumn::City:
      return reading.city;
    case OutputColumn::TownArea:
      return reading.townArea;
    case OutputColumn::Rest:
      return reading.rest;
    case OutputColumn::Name:
      break;
  }
  return reading.name;
}

}  // namespace

Table OutputRows(const Table& table, bool header, const std::vector<RowResult>& results, const OutputOptions& options) {
  std::size_t width = 0;
  for (const Row& row : table) width = std::max(width, row.size());
  Table rows;
  rows.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    Row out;
    if (options.withInput) {
      out = table[i];
      // Pads short rows with empty cells; without it their new columns would start further left
      // than in the widest row.
      out.resize(width);
    }
    // For the header row this wraps round to a huge value, which is not used because the title
    // branch below is tested first.
    std::size_t resultIndex = i - (header ? 1 : 0);
    for (OutputColumn column : options.columns) {
      if (header && i == 0)
        out.emplace_back(ColumnTitle(column));
      else if (resultIndex < results.size())
        out.push_back(CellOf(results[resultIndex], column, options.codeForm));
      else
        out.emplace_back();
    }
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace addresslist
