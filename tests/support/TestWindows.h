// Top-level windows of the tests' own, made with the system's window calls (Xlib on the X11
// display, CreateWindowExW on Windows), for the contract of platform/TopLevelWindows.h. Apart from
// TestSystem.h because on Linux it links X11, which only the tests of the window system take.
#pragma once

#include <memory>
#include <string>

#include "platform/Window.h"

// A plain top-level window with the title, shown at once or not; destroyed at the end.
class TestWindow {
 public:
  TestWindow(const std::u16string& title, bool shown);
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  ~TestWindow();

  // The handle that TopLevelWindows gives for it.
  platform::WindowHandle Handle() const;
  // Raises it and gives it the input focus, as its own program may.
  void TakeFocus();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

// The window that has the input focus (on Windows the foreground window), once the window system
// has handled what the tests asked of it; kNoWindow when none has.
platform::WindowHandle FocusedWindow();
