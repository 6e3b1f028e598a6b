/*
 * Bundles the Windows message boxes and top-level windows in one object that owns both, so the
 * references it hands out last only as long as the desktop does.
 */
#include "WindowlessDesktop.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "platform/win32/Win32Windows.h"

namespace platform {
namespace {

class Win32Desktop : public WindowlessDesktop {
 public:
  MessageBoxService& Boxes() override { return boxes_; }
  TopLevelWindows& Windows() override { return windows_; }

 private:
  Win32MessageBoxes boxes_;
  Win32Windows windows_;
};

}  // namespace

std::unique_ptr<WindowlessDesktop> OpenWindowlessDesktop(int&, char**) { return std::make_unique<Win32Desktop>(); }

}  // namespace platform
