/*
 * Splits a leading byte-order mark from a text's bytes and decodes what remains to UTF-16. The
 * body is a view into the bytes given, so they must outlive the MarkedText that is passed on to
 * decoding.
 */
#include "MarkedText.h"

#include "AnsiText.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // Halving rounds down: a body of 5 bytes gives 2 units, and the loop never reads the fifth.
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]), second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // Little-endian bytes 42 30 give 0x30 << 8 | 0x42 = 0x3042; surrogates are copied unit by
    // unit, unchecked.
    text[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return text;
}

}  // namespace

MarkedText FindByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, bytes.substr(3)};
  if (bytes.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LittleEndian, bytes.substr(2)};
  if (bytes.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BigEndian, bytes.substr(2)};
  return {TextEncoding::Ansi, bytes};
}

std::u16string DecodeMarkedText(const MarkedText& text) {
  switch (text.encoding) {
    case TextEncoding::Utf8:
      return Utf8ToUnicode(text.body);
    case TextEncoding::Utf16LittleEndian:
      return DecodeUtf16(text.body, false);
    case TextEncoding::Utf16BigEndian:
      return DecodeUtf16(text.body, true);
    case TextEncoding::Ansi:
      break;
  }
  return AnsiToUnicode(text.body);
}

}  // namespace platform
