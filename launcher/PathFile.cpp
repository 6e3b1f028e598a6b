#include "PathFile.h"

#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace launcher {
namespace {

// A last odd byte is no character and is dropped.
std::u16string Utf16(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    text += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return text;
}

std::u16string Decode(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return platform::Utf8ToUnicode(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return Utf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16(bytes.substr(2), true);
  return platform::AnsiToUnicode(bytes);
}

}  // namespace

std::u16string FirstLine(std::string_view bytes) {
  std::u16string text = Decode(bytes);
  return text.substr(0, text.find_first_of(u"\r\n"));
}

}  // namespace launcher
