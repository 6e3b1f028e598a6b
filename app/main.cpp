// Kelmora: the main window on the national file in the program's data folder.
#include <QApplication>

#include "Handshake.h"
#include "ProgramForms.h"
#include "QtHandshakeHost.h"
#include "icons/KelmoraIcon.h"
#include "platform/ExceptionReport.h"
#include "platform/Exceptions.h"
#include "platform/ProcessSignals.h"
#include "platform/ProgramNames.h"
#include "platform/SingleInstance.h"
#include "platform/qt/QtTerminationRequests.h"
#include "ui/QtServices.h"
#include "ui/Unit1.h"

namespace {

void ShowRefusal(std::u16string text) {
  platform::ShowMessageBox({platform::kNoWindow, std::move(text), u"エラー", platform::MessageIcon::Error, true});
}

}  // namespace

int main(int argc, char** argv) {
  platform::MakeWriteSignalsErrors();
  QApplication qtApplication(argc, argv);
  QApplication::setWindowIcon(KelmoraIcon());
  // Ties the windows to the desktop entry, so that a panel shows them under its name and icon.
  QApplication::setDesktopFileName(QStringLiteral("org.kelmora.Kelmora"));
  QtServices services(u"Kelmora");

  // One instance per user: the guard lasts until the process ends, however it ends.
  platform::Result<platform::SingleInstanceGuard> guard = platform::SingleInstanceGuard::Take(platform::kGuardName);
  if (guard.Error() == platform::kGuardHeldElsewhere) {
    ShowRefusal(u"「Kelmora」は既に起動しているため、重複して起動することはできません！");
    return 1;
  }
  if (!guard) {
    // Why, as a second paragraph: a program started from the desktop has no visible console.
    ShowRefusal(u"問題が発生したため、「Kelmora」を終了します！\n\n" + guard.Reason());
    return 1;
  }

  // A request to end the program closes its windows as their close boxes do: the event loop ends,
  // the forms are destroyed and the store with them, which removes its files, and the exit code
  // is 0. During the update check's wait it ends the wait; at start-up the program then ends
  // before any window exists. One that comes while the forms are built is handled once the
  // window shows.
  QtHandshakeHost handshakeHost;
  platform::QtTerminationRequests termination([&handshakeHost] {
    handshakeHost.RequestEnd();
    QApplication::closeAllWindows();
  });
  termination.Watch();

  EnterProgramFolder();
  // False: an update is coming, or the program was asked to end: end before any window exists.
  if (!app::StartupHandshake()) return 0;

  QApplication::setApplicationName(QStringLiteral("Kelmora"));
  // An exception that leaves the forms' construction or the event loop gets the standard report;
  // the program then ends normally. Only the platform's own errors carry a message fit to show.
  try {
    ProgramForms forms;
    handshakeHost.ShowInFront(*Form1);
    QApplication::exec();
  } catch (const platform::Exception& error) {
    platform::ShowExceptionReport(error.Message(), platform::kNoWindow);
  } catch (...) {
    platform::ShowExceptionReport(u"", platform::kNoWindow);
  }
  return 0;
}
