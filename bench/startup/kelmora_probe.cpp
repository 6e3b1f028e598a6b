// Kelmora's start as app/main.cpp does it once the program may run (the single-instance guard and
// the update check at start-up are left out: they wait on things outside the program), on the
// national file in this program's folder, up to its main window being shown; then it ends, and
// removes the prefecture folder as Kelmora does.
#include <QApplication>

#include "ShownProbe.h"
#include "app/ProgramForms.h"
#include "ui/Pictures.h"
#include "ui/QtServices.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  QApplication::setWindowIcon(ProgramPicture());
  QtServices services(u"Kelmora");
  EnterProgramFolder();
  QApplication::setApplicationName(QStringLiteral("Kelmora"));
  ProgramForms forms;
  return RunUntilShown();
}
