// The replace-all rule, and a note on comparison.
//
// Comparing ANSI texts: std::string and std::string_view compare with memcmp, byte by byte,
// bytes unsigned, a prefix before the longer text. That is the order every store operation
// uses (for seven ASCII digits, the numeric order), so their own operators serve; SameText is
// their equality, for the comparisons made once a row.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Byte-wise equality, worked out inline: the texts the store compares row by row are short and
// mostly differ in length or in their first bytes, where a library call would cost more than
// the comparison.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Every occurrence of oldPattern in text, searched from the left and matched only at character
// boundaries, replaced by newPattern; replaced text is not searched again. An empty oldPattern
// changes nothing. All three are canonical ANSI text.
std::string ReplaceAll(std::string_view text, std::string_view oldPattern, std::string_view newPattern);

}  // namespace platform
