/*
 * Loads the business rows once on demand and answers code lookups by scanning all of them in file
 * order.
 */
#include "BusinessFile.h"

#include "platform/Exceptions.h"
#include "platform/text/TextRules.h"

using platform::LineList;

const LineList& BusinessFile::Rows() const {
  // The exception is caught inside the callable: if it escaped, call_once would not count as done
  // and the next call would read the file again.
  std::call_once(loaded_, [this] {
    try {
      rows_.LoadFromFile(path_);
    } catch (const platform::Exception&) {
      rows_.Clear();  // no business file: business codes are simply not known
    }
  });
  return rows_;
}

std::string BusinessFile::Address(const LineList& fields) {
  std::string address;
  for (int field : {3, 4, 5, 6}) address += fields[field];
  return address;
}

std::string BusinessFile::AnswerLine(const LineList& fields) { return Address(fields).append(" ").append(fields[2]); }

std::string BusinessFile::FindAddresses(std::string_view code) const {
  const LineList& rows = Rows();
  LineList fields;
  std::string result;
  for (int i = 0; i < rows.Count(); ++i) {
    fields.SetCommaText(rows[i], kFieldsRead);
    // The count is tested first, as a shorter row has no field 7.
    if (fields.Count() < kFieldsRead || !platform::SameText(fields[7], code)) continue;
    if (!result.empty()) result += "\r\n";
    result += AnswerLine(fields);
  }
  return result;
}
