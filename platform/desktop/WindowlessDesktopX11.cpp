#include <QApplication>

#include "WindowlessDesktop.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/x11/X11Windows.h"

namespace platform {
namespace {

// Qt is set up only when a box is to be shown, so that a run with nothing to show needs no display.
class BoxesOnDemand : public QtMessageBoxes {
 public:
  BoxesOnDemand(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  MessageAnswer Show(const MessageBoxRequest& request) override {
    if (!application_) application_ = std::make_unique<QApplication>(argc_, argv_);
    return QtMessageBoxes::Show(request);
  }

 private:
  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> application_;
};

class X11Desktop : public WindowlessDesktop {
 public:
  X11Desktop(int& argc, char** argv) : boxes_(argc, argv) {}
  MessageBoxService& Boxes() override { return boxes_; }
  TopLevelWindows& Windows() override { return windows_; }

 private:
  BoxesOnDemand boxes_;
  X11Windows windows_;
};

}  // namespace

std::unique_ptr<WindowlessDesktop> OpenWindowlessDesktop(int& argc, char** argv) {
  return std::make_unique<X11Desktop>(argc, argv);
}

}  // namespace platform
