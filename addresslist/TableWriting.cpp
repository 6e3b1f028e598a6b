/*
 * Writes one table in three shapes. CSV and clipboard text share SeparatedText and differ in the
 * separator, while the HTML form escapes its cells instead of quoting them. For code page 932,
 * EncodeCsv first asks RowsLackingInCp932 and encodes only when no row is reported.
 */
#include "TableWriting.h"

#include <algorithm>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

namespace addresslist {

namespace {

std::u16string SeparatedText(const Table& rows, char16_t separator) {
  std::u16string text;
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += separator;
      const std::u16string& field = row[i];
      // A field a"b is written as "a""b"; an empty field is written as nothing at all, without
      // quotes.
      if (field.find_first_of(std::u16string{separator, u'"', u'\r', u'\n'}) == std::u16string::npos) {
        text += field;
        continue;
      }
      text += u'"';
      for (char16_t c : field) {
        if (c == u'"') text += u'"';
        text += c;
      }
      text += u'"';
    }
    text += u"\r\n";
  }
  return text;
}

// Whether code page 932 has the character: it encodes to bytes that decode back to it.
bool InCp932(char16_t c) {
  // Built on the first call by trying 65,536 code units, then shared by later calls as a plain
  // lookup.
  static const std::vector<bool> table = [] {
    std::vector<bool> has(0x10000);
    for (char32_t u = 0; u < 0x10000; ++u) {
      std::u16string one(1, static_cast<char16_t>(u));
      // A surrogate on its own is no character and counts as lacking. The comparison also catches
      // a substitute such as '?', which decodes to something else.
      has[u] = !(u >= 0xD800 && u < 0xE000) && platform::AnsiToUnicode(platform::UnicodeToAnsi(one)) == one;
    }
    return has;
  }();
  return table[c];
}

void AppendEscaped(std::u16string& html, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    switch (c) {
      case u'&':
        html += u"&amp;";
        break;
      case u'<':
        html += u"&lt;";
        break;
      case u'>':
        html += u"&gt;";
        break;
      case u'"':
        html += u"&quot;";
        break;
      case u'\r':
        // This break leaves only the switch: the CR writes nothing, and the LF after it writes the
        // one line break.
        if (i + 1 < text.size() && text[i + 1] == u'\n') break;
        [[fallthrough]];
      case u'\n':
        html += u"<br>";
        break;
      default:
        html += c;
    }
  }
}

}  // namespace

std::vector<LackingRow> RowsLackingInCp932(const Table& rows) {
  std::vector<LackingRow> lacking;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::u16string characters;
    for (const std::u16string& field : rows[r])
      for (std::size_t i = 0; i < field.size(); ++i) {
        // A high surrogate takes the next unit with it, so a pair is reported whole. Code page 932
        // has nothing beyond U+FFFF, so a pair needs no lookup.
        std::size_t length = (field[i] >= 0xD800 && field[i] < 0xDC00 && i + 1 < field.size()) ? 2 : 1;
        std::u16string character = field.substr(i, length);
        if ((length == 2 || !InCp932(field[i])) && characters.find(character) == std::u16string::npos)
          characters += character;
        // The loop adds one itself, so a pair moves i by two in all.
        i += length - 1;
      }
    if (!characters.empty()) lacking.push_back({r, std::move(characters)});
  }
  return lacking;
}

CsvFile EncodeCsv(const Table& rows, CsvEncoding encoding) {
  CsvFile file;
  if (encoding == CsvEncoding::Utf8WithMark) {
    file.bytes = "\xEF\xBB\xBF" + platform::UnicodeToUtf8(SeparatedText(rows, u','));
    return file;
  }
  file.lacking = RowsLackingInCp932(rows);
  // An empty table also gives empty bytes, so a refusal shows in lacking, not in bytes.
  if (file.lacking.empty()) file.bytes = platform::UnicodeToAnsi(SeparatedText(rows, u','));
  return file;
}

std::u16string ClipboardText(const Table& rows) { return SeparatedText(rows, u'\t'); }

std::u16string ClipboardHtml(const Table& rows) {
  std::u16string html =
      u"<html><head><meta charset=\"utf-8\"><style>td{mso-number-format:\"\\@\";}</style></head><body><table>\r\n";
  for (const Row& row : rows) {
    html += u"<tr>";
    for (const std::u16string& field : row) {
      html += u"<td>";
      AppendEscaped(html, field);
      html += u"</td>";
    }
    html += u"</tr>\r\n";
  }
  html += u"</table></body></html>\r\n";
  return html;
}

}  // namespace addresslist
