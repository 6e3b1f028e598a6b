// The first line of the path file that the installing side leaves in the handshake folder.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

// A byte-order mark picks the encoding and is skipped: UTF-8, UTF-16 little-endian or UTF-16
// big-endian, tested in that order. Without one the bytes are ANSI text. The line ends at the
// first CR or LF, or at the end; it is kept exactly as it is, with no trimming.
std::u16string FirstLine(std::string_view bytes);

}  // namespace launcher
