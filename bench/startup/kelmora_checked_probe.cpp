// Kelmora's start as kelmora_probe makes it, with the update check at start-up in front, as
// app/main.cpp has it: the checker sub_program/updprobe beside it is started and its handshake
// folder awaited before the forms are made. The single-instance guard is still left out.
#include <QApplication>

#include "ShownProbe.h"
#include "app/Handshake.h"
#include "app/ProgramForms.h"
#include "app/QtHandshakeHost.h"
#include "ui/Pictures.h"
#include "ui/QtServices.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  QApplication::setWindowIcon(ProgramPicture());
  QtServices services(u"Kelmora");
  EnterProgramFolder();
  QtHandshakeHost handshakeHost;
  if (!app::StartupHandshake()) return 1;  // no update can come from the probe's sources
  QApplication::setApplicationName(QStringLiteral("Kelmora"));
  ProgramForms forms;
  return RunUntilShown();
}
