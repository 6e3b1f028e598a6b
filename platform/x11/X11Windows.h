// Top-level windows of the X11 display named by $DISPLAY. Without a display there is nothing to
// find: Find gives kNoWindow and BringToFront does nothing.
#pragma once

#include "platform/TopLevelWindows.h"

typedef struct _XDisplay Display;

namespace platform {

class X11Windows : public TopLevelWindows {
 public:
  X11Windows();
  X11Windows(const X11Windows&) = delete;
  X11Windows& operator=(const X11Windows&) = delete;
  ~X11Windows() override;

  WindowHandle Find(std::u16string_view title) override;
  // Asks the window manager to activate the window where it supports _NET_ACTIVE_WINDOW;
  // without one, raises the window and sets the input focus on it.
  void BringToFront(WindowHandle window) override;

 private:
  Display* display_;
};

}  // namespace platform
