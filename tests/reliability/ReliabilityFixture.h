// The store fixture with the reports shown so far as short comparable text, the scratch
// folder's path written as <base> and a prefecture folder's own six characters as XXXXXX.
#pragma once

#include <string>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/MaskedFolder.h"

// ANSI text from the store as UTF-8, for comparing with the test's own literals.
inline std::string Utf8(std::string_view ansi) { return platform::UnicodeToUtf8(platform::AnsiToUnicode(ansi)); }

class ReliabilityTest : public StoreTest {
 protected:
  // One line per report: the class name, " | ", and the error's own message; then the number
  // of quit requests if there were any.
  std::string Reports() const {
    std::string text;
    for (const platform::MessageBoxRequest& box : recorders.boxes.shown) {
      std::string utf8 = platform::UnicodeToUtf8(box.text);
      std::size_t tail = utf8.find("\n\n例外（");
      std::size_t classEnd = utf8.find("）", tail);
      if (tail == std::string::npos || classEnd == std::string::npos) {
        text += "not a fatal report: " + utf8 + "\n";
        continue;
      }
      std::size_t classStart = tail + std::string("\n\n例外（").size();
      text += utf8.substr(classStart, classEnd - classStart) + " | " + WithBase(utf8.substr(0, tail)) + "\n";
    }
    if (recorders.application.quitRequests > 0)
      text += "quit requested " + std::to_string(recorders.application.quitRequests) + "\n";
    return text;
  }
  void ForgetReports() {
    recorders.boxes.shown.clear();
    recorders.application.quitRequests = 0;
  }

  std::string WithBase(std::string text) const {
    for (std::size_t at; (at = text.find(base.Path())) != std::string::npos;)
      text.replace(at, base.Path().size(), "<base>");
    return MaskPrefectureFolders(text);
  }
};
