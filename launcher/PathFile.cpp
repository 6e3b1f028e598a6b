/*
 * Decodes before it cuts: in UTF-16 a CR or LF byte may be half of another character.
 */
#include "PathFile.h"

#include "platform/text/MarkedText.h"

namespace launcher {

std::u16string FirstLine(std::string_view bytes) {
  std::u16string text = platform::DecodeMarkedText(platform::FindByteOrderMark(bytes));
  return text.substr(0, text.find_first_of(u"\r\n"));
}

}  // namespace launcher
