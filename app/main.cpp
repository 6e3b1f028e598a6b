// Kelmora: the main window on the national file in the program's data folder.
#include <QApplication>

#include "ProgramForms.h"
#include "ui/ExceptionReport.h"
#include "ui/Pictures.h"
#include "ui/QtServices.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelmora"));
  QApplication::setWindowIcon(ProgramPicture());
  QtServices services(u"Kelmora");
  EnterProgramFolder();
  // An exception that leaves the forms' construction gets the standard report; the program then
  // ends normally. Only the platform's own errors carry a message fit to show.
  try {
    ProgramForms forms;
    QApplication::exec();
  } catch (const platform::Exception& error) {
    ShowExceptionReport(error.Message(), platform::kNoWindow);
  } catch (...) {
    ShowExceptionReport(u"", platform::kNoWindow);
  }
  return 0;
}
