// launcher: started by the installing side once a new Kelmora is in place.
#include <QApplication>
#include <chrono>
#include <memory>
#include <thread>

#include "Launcher.h"
#include "platform/Application.h"
#include "platform/ProcessSignals.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/x11/X11Windows.h"

namespace {

// The launcher has no window and no event loop; Qt is set up only when a box is to be shown,
// so that a run with nothing to do needs no display.
class BoxesOnDemand : public platform::QtMessageBoxes {
 public:
  BoxesOnDemand(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  void Show(const platform::MessageBoxRequest& request) override {
    if (!application_) application_ = std::make_unique<QApplication>(argc_, argv_);
    QtMessageBoxes::Show(request);
  }

 private:
  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::MakeWriteSignalsErrors();
  BoxesOnDemand boxes(argc, argv);
  platform::SetMessageBoxService(&boxes);
  // The launcher sets no title of its own: its reports carry the program's name.
  platform::ConsoleApplication application(u"launcher");
  platform::SetApplication(&application);
  platform::X11Windows windows;
  int exitCode = launcher::RunLauncher(windows, [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
  platform::SetMessageBoxService(nullptr);
  return exitCode;
}
