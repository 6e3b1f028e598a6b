/*
 * Routes each message box to the service in use, a plain pointer that starts at the console
 * service. The pointer does not own its target, so a service set here must outlive its use. The
 * console service converts caption and text to UTF-8, escapes each and writes them as one line to
 * standard error.
 */
#include "MessageBox.h"

#include <cstdio>

#include "Utf8.h"

namespace platform {
namespace {

ConsoleMessageBoxes consoleBoxes;
MessageBoxService* current = &consoleBoxes;

}  // namespace

void SetMessageBoxService(MessageBoxService* service) { current = service ? service : &consoleBoxes; }

MessageAnswer ShowMessageBox(const MessageBoxRequest& request) { return current->Show(request); }

MessageAnswer ConsoleMessageBoxes::Show(const MessageBoxRequest& request) {
  std::string line =
      "[" + EscapeOneLine(UnicodeToUtf8(request.caption)) + "] " + EscapeOneLine(UnicodeToUtf8(request.text)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

// A terminal acts on any control character it is sent; the rest of the text goes out as it is.
std::string EscapeOneLine(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  auto hex = [&](unsigned char byte) { out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]); };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass the
    // test for below 0x20.
    auto c = static_cast<unsigned char>(utf8[i]);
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
        if (c < 0x20 || c == 0x7F) {
          hex(c);
        } else if (c == 0xC2 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80) {
          // U+0080 to U+009F are 0xC2 and a byte whose top three bits are 100: 0x9B & 0xE0 is
          // 0x80, while 0xA9 gives 0xA0 and goes out as it is.
          hex(c);
          hex(static_cast<unsigned char>(utf8[++i]));
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

}  // namespace platform
