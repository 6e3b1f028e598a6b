// What a program without a window of its own takes from the desktop: message boxes that the
// user sees, and the top-level windows of other programs.
#pragma once

#include <memory>

#include "platform/MessageBox.h"
#include "platform/TopLevelWindows.h"

namespace platform {

class WindowlessDesktop {
 public:
  virtual ~WindowlessDesktop() = default;
  virtual MessageBoxService& Boxes() = 0;
  virtual TopLevelWindows& Windows() = 0;
};

// The desktop of this system. argc and argv are the program's, for a toolkit that wants them;
// they must outlive the desktop.
std::unique_ptr<WindowlessDesktop> OpenWindowlessDesktop(int& argc, char** argv);

}  // namespace platform
