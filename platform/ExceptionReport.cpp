/*
 * Fills one message box request, reading the title from Application() at each call.
 */
#include "ExceptionReport.h"

#include "Application.h"
#include "MessageBox.h"

namespace platform {

void ShowExceptionReport(const std::u16string& message, WindowHandle owner) {
  ShowMessageBox({owner, message, Application().Title(), MessageIcon::Error, false});
}

}  // namespace platform
