// Message boxes, with an OK button or asking yes or no, behind a service that the GUI implements
// with real modal boxes, the console with one line on standard error, and tests with a recorder.
#pragma once

#include <string>
#include <string_view>

#include "Window.h"

namespace platform {

enum class MessageIcon { Error, Information, Warning };

// OK alone, or a question with はい and いいえ, いいえ the default: a question asks before
// something that cannot be undone, and a hasty Enter must not do it.
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
  WindowHandle owner = kNoWindow;
  std::u16string text;
  std::u16string caption;
  MessageIcon icon = MessageIcon::Error;
  bool topmost = false;
  MessageButtons buttons = MessageButtons::Ok;
};

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows the box and returns the user's answer once they have closed it: Ok for an OK box; for
  // a question Yes only when the user chose はい.
  virtual MessageAnswer Show(const MessageBoxRequest& request) = 0;
};

// The service in use; nullptr puts back the console one.
void SetMessageBoxService(MessageBoxService* service);

MessageAnswer ShowMessageBox(const MessageBoxRequest& request);

// The console box: "[CAPTION] TEXT" on standard error, one line, both escaped as EscapeOneLine does.
// No one is there to answer a question: it is answered No.
class ConsoleMessageBoxes : public MessageBoxService {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override;
};

// Text as one line that a terminal shows as text: a backslash becomes \\, LF \n, CR \r, TAB \t
// and NUL \0; every other control character (U+0001 to U+001F, U+007F, U+0080 to U+009F)
// becomes \xHH for each of its UTF-8 bytes, in lower-case hex (ESC \x1b, U+009B \xc2\x9b).
std::string EscapeOneLine(std::string_view utf8);

}  // namespace platform
