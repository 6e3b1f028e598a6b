#include "MessageBox.h"

#include <cstdio>

#include "AnsiText.h"
#include "Utf8.h"

namespace platform {
namespace {

ConsoleMessageBoxes consoleBoxes;
MessageBoxService* current = &consoleBoxes;

}  // namespace

void SetMessageBoxService(MessageBoxService* service) { current = service ? service : &consoleBoxes; }

void ShowMessageBox(const MessageBoxRequest& request) { current->Show(request); }

void ShowAnsiMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, MessageIcon icon,
                        bool topmost) {
  ShowMessageBox({owner, AnsiToUnicode(text), AnsiToUnicode(caption), icon, topmost});
}

void ConsoleMessageBoxes::Show(const MessageBoxRequest& request) {
  std::string line = "[" + UnicodeToUtf8(request.caption) + "] " + EscapeOneLine(UnicodeToUtf8(request.text)) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

std::string EscapeOneLine(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace platform
