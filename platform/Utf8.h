// UTF-8 <-> UTF-16, for file names and for text that crosses a terminal or a UTF-8 file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Invalid UTF-8 becomes U+FFFD, one per bad byte.
std::u16string Utf8ToUnicode(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string UnicodeToUtf8(std::u16string_view text);

}  // namespace platform
