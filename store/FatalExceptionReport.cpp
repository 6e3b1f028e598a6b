#include "FatalExceptionReport.h"

#include <string>

#include "platform/AnsiText.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"

void ShowFatalExceptionReport(const platform::Exception& error, platform::WindowHandle owner) {
  std::u16string text = error.Message() + u"\n\n例外（" + std::u16string(error.ClassName()) +
                        u"）が発生したため、アプリケーションを終了します！";
  std::u16string caption = u"例外 - " + platform::Application().Title();
  platform::ShowAnsiMessageBox(owner, platform::UnicodeToAnsi(text), platform::UnicodeToAnsi(caption),
                               platform::MessageIcon::Error, false);
  platform::Application().RequestQuit();
}
