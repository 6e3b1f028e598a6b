/*
 * Takes a table from raw bytes to rows: DecodeTableBytes settles the encoding, DetectSeparator
 * looks at the first record, and ParseTable splits the text in one pass. No state is kept between
 * calls. In the last two, a separator or line end inside quotes is plain text.
 */
#include "TableText.h"

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

namespace addresslist {

DecodedText DecodeTableBytes(std::string_view bytes) {
  platform::MarkedText marked = platform::FindByteOrderMark(bytes);
  if (marked.encoding != platform::TextEncoding::Ansi) return {marked.encoding, platform::DecodeMarkedText(marked)};
  // Invalid UTF-8 decodes to U+FFFD, which encodes to other bytes: a round trip tells them apart.
  std::u16string utf8 = platform::Utf8ToUnicode(bytes);
  // Plain ASCII passes the round trip too, so it is reported as Utf8.
  if (platform::UnicodeToUtf8(utf8) == bytes) return {platform::TextEncoding::Utf8, std::move(utf8)};
  return {platform::TextEncoding::Ansi, platform::AnsiToUnicode(bytes)};
}

Separator DetectSeparator(std::u16string_view text) {
  bool quoted = false;
  bool comma = false;
  for (char16_t c : text) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    // A TAB decides at once, while a comma is only remembered because a TAB may still follow: a
    // comma, then a TAB, gives Tab.
    if (c == u'\t') return Separator::Tab;
    if (c == u',') comma = true;
    if (c == u'\r' || c == u'\n') break;
  }
  return comma ? Separator::Comma : Separator::None;
}

Table ParseTable(std::u16string_view text, Separator separator) {
  const char16_t delimiter = separator == Separator::Comma ? u',' : separator == Separator::Tab ? u'\t' : u'\0';
  Table table;
  Row row;
  std::u16string field;
  bool inRecord = false;  // something of the current record has been read
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    char16_t c = text[i];
    bool ends = c == u'\r' || c == u'\n';
    inRecord = !ends;
    if (c == u'"' && field.empty()) {
      // A quoted field: up to the quote that is not doubled, then whatever follows as it stands.
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          if (i + 1 < n && text[i + 1] == u'"') {
            field += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
      continue;
    }
    // With None the delimiter is U+0000; the test on separator keeps a NUL in the text from
    // splitting a field.
    if (separator != Separator::None && c == delimiter) {
      row.push_back(std::move(field));
      field.clear();
      ++i;
    } else if (ends) {
      i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
      row.push_back(std::move(field));
      field.clear();
      table.push_back(std::move(row));
      row.clear();
    } else {
      field += c;
      ++i;
    }
  }
  // The last record may lack its line end: "a,b" gives one row, and "a," gives one whose second
  // field is empty.
  if (inRecord) {
    row.push_back(std::move(field));
    table.push_back(std::move(row));
  }
  return table;
}

}  // namespace addresslist
