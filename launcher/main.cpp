// launcher: started by the installing side once a new Kelmora is in place.
#include <chrono>
#include <thread>

#include "Launcher.h"
#include "platform/Application.h"
#include "platform/ProcessSignals.h"
#include "platform/desktop/WindowlessDesktop.h"

int main(int argc, char** argv) {
  platform::MakeWriteSignalsErrors();
  auto desktop = platform::OpenWindowlessDesktop(argc, argv);
  platform::SetMessageBoxService(&desktop->Boxes());
  // The launcher has no window, and so no title of its own: its reports carry the program's name.
  platform::ConsoleApplication application(u"launcher");
  platform::SetApplication(&application);
  int exitCode =
      launcher::RunLauncher(desktop->Windows(), [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
  platform::SetMessageBoxService(nullptr);
  return exitCode;
}
