// The X11 display as a person at it would use it: waiting for a window with a title, closing it
// by its close box, typing keys into it, clicking in it, and asking which window has the focus.
#pragma once

#include <chrono>
#include <string>

#include "platform/Window.h"
#include "platform/x11/X11Windows.h"

typedef struct _XDisplay Display;

class Desktop {
 public:
  Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  ~Desktop();

  // The shown top-level window titled title, waited for; kNoWindow if none shows up in time.
  platform::WindowHandle Await(std::u16string_view title, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  bool IsShown(std::u16string_view title) { return windows_.Find(title) != platform::kNoWindow; }
  // Asks the window to close, as its close box does.
  void Close(platform::WindowHandle window);
  // Gives window the focus and types keys into it, in xdotool's notation ("alt+h l").
  void Type(platform::WindowHandle window, const std::string& keys);
  platform::WindowHandle Focused();
  // Clicks the left button at x, y inside window, as a person with a mouse does.
  void Click(platform::WindowHandle window, int x, int y);
  int Height(platform::WindowHandle window);

 private:
  Display* display_;
  platform::X11Windows windows_;
};
