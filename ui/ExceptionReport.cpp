/*
 * Shows an exception's message in an error box, with the title asked for at each call.
 */
#include "ExceptionReport.h"

#include "platform/Application.h"
#include "platform/MessageBox.h"

void ShowExceptionReport(const std::u16string& message, platform::WindowHandle owner) {
  platform::ShowMessageBox({owner, message, platform::Application().Title(), platform::MessageIcon::Error, false});
}
