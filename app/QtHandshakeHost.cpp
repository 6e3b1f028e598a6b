#include "QtHandshakeHost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

QtHandshakeHost::QtHandshakeHost() { app::SetHandshakeHost(this); }

QtHandshakeHost::~QtHandshakeHost() { app::SetHandshakeHost(nullptr); }

void QtHandshakeHost::ProcessMessages(const std::filesystem::path& watched) {
  QString folder = QString::fromStdU16String(watched.u16string());
  if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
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
