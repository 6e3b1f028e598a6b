// updprobe: Kelmora's update checker for the postal data, the national file and the business
// file. Kelmora starts it with no arguments; people and scripts use --install FILE and --status.
#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <vector>

#include "Commands.h"
#include "HandshakeCheck.h"
#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/ProcessSignals.h"
#include "platform/ProgramNames.h"
#include "platform/desktop/WindowlessDesktop.h"
#include "platform/qt/QtMessageBoxes.h"
#include "start/ExitCode.h"

int main(int argc, char** argv) {
  platform::MakeWriteSignalsErrors();
  platform::UseParentConsole();
  platform::UseBinaryStandardStreams();
  // Native paths: on Windows a FILE outside the ANSI code page comes through whole.
  std::vector<std::filesystem::path> arguments = platform::ProgramArguments(argc, argv);
  if (arguments.size() == 1 && arguments[0] == "--status") return updprobe::StatusCommand(std::cout);
  if (arguments.size() == 2 && arguments[0] == "--install")
    return updprobe::InstallCommand(arguments[1], std::cout, std::cerr);
  if (!arguments.empty()) {
    std::cerr << "usage: updprobe                 (started by Kelmora: check for new postal data)\n"
                 "       updprobe --install FILE  (install ken_all.zip, jigyosyo.zip or the CSV file either holds)\n"
                 "       updprobe --status        (installed data, last check and its outcome)\n";
    return updprobe::kUsage;
  }
  if (!platform::HasDisplay()) {
    QCoreApplication application(argc, argv);
    updprobe::NoProgress progress;
    return updprobe::RunHandshakeCheck(progress, false);
  }
  QApplication application(argc, argv);
  platform::QtMessageBoxes boxes;
  platform::SetMessageBoxService(&boxes);
  // Kelmora's window exists only when the check comes from its menu: at start-up it has none yet.
  bool fromMenu =
      platform::OpenWindowlessDesktop(argc, argv)->Windows().Find(platform::kMainWindowTitle) != platform::kNoWindow;
  updprobe::WindowProgress progress;
  int code = updprobe::RunHandshakeCheck(progress, fromMenu);
  platform::SetMessageBoxService(nullptr);
  return code;
}
