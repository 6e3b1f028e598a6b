/*
 * Builds the fatal report's ending around the class name, starting with a blank line.
 */
#include "Recorders.h"

std::u16string FatalReportTail(std::u16string_view className) {
  return u"\n\n例外（" + std::u16string(className) + u"）が発生したため、アプリケーションを終了します！";
}
