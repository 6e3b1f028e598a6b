#include "QtHandshakeHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

QtHandshakeHost::QtHandshakeHost() {
  app::SetHandshakeHost(this);
  QCoreApplication::instance()->installEventFilter(&quitWatch_);
}

QtHandshakeHost::~QtHandshakeHost() {
  QCoreApplication::instance()->removeEventFilter(&quitWatch_);
  app::SetHandshakeHost(nullptr);
}

bool QtHandshakeHost::QuitWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) host_.RequestEnd();
  return false;
}

// The folder's parent is watched, not the folder: on Windows a watch holds the folder open, and the
// checker could not delete it while Kelmora waits for just that. The deletion is a change in the
// parent and wakes the wait at once; an update announced inside the folder is seen when the timer
// ends the wait.
void QtHandshakeHost::ProcessMessages(const std::filesystem::path& handshakeFolder) {
  QString parent = QString::fromStdU16String(handshakeFolder.parent_path().u16string());
  if (!watcher_.directories().contains(parent)) watcher_.addPath(parent);
  QTimer bound;
  bound.setSingleShot(true);
  bound.start(50);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtHandshakeHost::ShowInFront(QWidget& window) const {
  if (!frontRequested_) return;
  window.raise();
  window.activateWindow();
}
