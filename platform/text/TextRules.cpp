#include "TextRules.h"

#include "AnsiText.h"

namespace platform {

std::string ReplaceAll(std::string_view text, std::string_view oldPattern, std::string_view newPattern) {
  // A byte search finds no occurrence in most texts; only then is the character walk needed.
  if (oldPattern.empty() || text.find(oldPattern) == std::string_view::npos) return std::string(text);
  std::string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    if (text.substr(pos).starts_with(oldPattern)) {
      result += newPattern;
      pos += oldPattern.size();
    } else {
      std::size_t length = CharLength(text, pos);
      result.append(text, pos, length);
      pos += length;
    }
  }
  return result;
}

}  // namespace platform
