// Top-level windows of the user's desktop, found by title with FindWindowExW (checked for the
// exact case, which it ignores) and brought to the front with the input of the foreground
// window's thread attached, so that the system lets the raise through.
#pragma once

#include "platform/TopLevelWindows.h"

namespace platform {

class Win32Windows : public TopLevelWindows {
 public:
  WindowHandle Find(std::u16string_view title) override;
  void BringToFront(WindowHandle window) override;
};

// Brings the window to the front as a program that is not in the foreground may: the input of
// the current thread is attached to the foreground window's thread for the SetForegroundWindow.
void BringWindowToFront(WindowHandle window);

}  // namespace platform
