#include "QtHandshakeHost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "platform/FileSystem.h"

QtHandshakeHost::QtHandshakeHost() { app::SetHandshakeHost(this); }

QtHandshakeHost::~QtHandshakeHost() { app::SetHandshakeHost(nullptr); }

void QtHandshakeHost::ProcessMessages(const std::filesystem::path& folder) {
  QString watched = QString::fromStdU16String(platform::PathText(folder));
  if (!watcher_.directories().contains(watched)) watcher_.addPath(watched);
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
