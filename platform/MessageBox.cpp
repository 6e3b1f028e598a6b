#include "MessageBox.h"

#include <cstdio>

#include "Utf8.h"

namespace platform {
namespace {

ConsoleMessageBoxes consoleBoxes;
MessageBoxService* current = &consoleBoxes;

}  // namespace

void SetMessageBoxService(MessageBoxService* service) { current = service ? service : &consoleBoxes; }

void ShowMessageBox(const MessageBoxRequest& request) { current->Show(request); }

void ConsoleMessageBoxes::Show(const MessageBoxRequest& request) {
  std::string line =
      "[" + EscapeOneLine(UnicodeToUtf8(request.caption)) + "] " + EscapeOneLine(UnicodeToUtf8(request.text)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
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
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace platform
