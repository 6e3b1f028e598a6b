// Finding another program's top-level window by its title and bringing it to the front.
#pragma once

#include <memory>
#include <string_view>

#include "Window.h"

namespace platform {

class TopLevelWindows {
 public:
  virtual ~TopLevelWindows() = default;
  // A shown top-level window whose title is exactly title, in the same case, or kNoWindow. Hidden
  // windows of that title are passed over. Where a window manager keeps a list of the windows it
  // manages (X11), a shown window is one on that list, also while it is minimized, as on Windows.
  virtual WindowHandle Find(std::u16string_view title) = 0;
  // Raises the window and gives it the input focus, as far as the window system allows.
  virtual void BringToFront(WindowHandle window) = 0;
};

// The top-level windows of this system's desktop, without a toolkit: defined by platform_x11
// on Linux and platform_win32 on Windows, whichever the program links.
std::unique_ptr<TopLevelWindows> OpenTopLevelWindows();

}  // namespace platform
