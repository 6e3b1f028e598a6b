#include "FatalExceptionReport.h"

#include <string>

#include "platform/Application.h"
#include "platform/MessageBox.h"

// The text goes to the box as decoded text, not through ANSI: a path in the message may hold
// characters that code page 932 cannot, and the report must name the file as it is.
void ShowFatalExceptionReport(const platform::Exception& error, platform::WindowHandle owner) {
  std::u16string text = error.Message() + u"\n\n例外（" + std::u16string(error.ClassName()) +
                        u"）が発生したため、アプリケーションを終了します！";
  std::u16string caption = u"例外 - " + platform::Application().Title();
  platform::ShowMessageBox({owner, text, caption, platform::MessageIcon::Error, false});
  platform::Application().RequestQuit();
}
