// updprobe: Kelmora's update checker for the postal data, the national file and the business
// file. Kelmora starts it with no arguments; people and scripts use --install FILE and --status.
#include <QApplication>
#include <QCoreApplication>
#include <iostream>
#include <string>

#include "Commands.h"
#include "Display.h"
#include "ExitCode.h"
#include "HandshakeCheck.h"
#include "platform/ProcessSignals.h"
#include "platform/ProgramNames.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/x11/X11Windows.h"

int main(int argc, char** argv) {
  platform::MakeWriteSignalsErrors();
  std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && first == "--status") return updprobe::StatusCommand(std::cout);
  if (argc == 3 && first == "--install") return updprobe::InstallCommand(argv[2], std::cout, std::cerr);
  if (argc != 1) {
    std::cerr << "usage: updprobe                 (started by Kelmora: check for new postal data)\n"
                 "       updprobe --install FILE  (install ken_all.zip, jigyosyo.zip or the CSV file either holds)\n"
                 "       updprobe --status        (installed data, last check and its outcome)\n";
    return updprobe::kUsage;
  }
  if (!updprobe::HasDisplay()) {
    QCoreApplication application(argc, argv);
    updprobe::NoProgress progress;
    return updprobe::RunHandshakeCheck(progress, false);
  }
  QApplication application(argc, argv);
  platform::QtMessageBoxes boxes;
  platform::SetMessageBoxService(&boxes);
  // Kelmora's window exists only when the check comes from its menu: at start-up it has none yet.
  bool fromMenu = platform::X11Windows().Find(platform::kMainWindowTitle) != platform::kNoWindow;
  updprobe::WindowProgress progress;
  int code = updprobe::RunHandshakeCheck(progress, fromMenu);
  platform::SetMessageBoxService(nullptr);
  return code;
}
