// Text files that a byte-order mark may start: the mark picks UTF-8, UTF-16 little-endian or
// UTF-16 big-endian, tested in that order, and is skipped; without one the bytes are ANSI text.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Ansi, Utf8, Utf16LittleEndian, Utf16BigEndian };

struct MarkedText {
  TextEncoding encoding;
  std::string_view body;  // the bytes after the mark
};

MarkedText FindByteOrderMark(std::string_view bytes);

// The body decoded by its encoding. A last odd byte of UTF-16 is no character and is dropped.
std::u16string DecodeMarkedText(const MarkedText& text);

}  // namespace platform
