/*
 * Checks a guard's name and words the refusal for the user.
 */
#include "SingleInstance.h"

#include "MessageBox.h"
#include "Utf8.h"

namespace platform {

std::u16string GuardNameProblem(std::string_view name) {
  // The explicit length 3 keeps the leading NUL from ending the set.
  if (!name.empty() && name.find_first_of(std::string_view("\0/\\", 3)) == std::string_view::npos) return {};
  return u"\"" + Utf8ToUnicode(EscapeOneLine(name)) + u"\" はガードの名前に使えません。";
}

}  // namespace platform
