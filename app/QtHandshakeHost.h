// The handshake's waits in a Qt program: events are handled as they come, a change in the
// handshake folder's place wakes the wait at once, and a timer bounds each wait.
#pragma once

#include <QFileSystemWatcher>

#include "Handshake.h"

class QWidget;

class QtHandshakeHost : public app::HandshakeHost {
 public:
  QtHandshakeHost();
  QtHandshakeHost(const QtHandshakeHost&) = delete;
  QtHandshakeHost& operator=(const QtHandshakeHost&) = delete;
  ~QtHandshakeHost() override;

  void ProcessMessages(const std::filesystem::path& folder) override;
  // No window exists yet: the main window is brought to the front once shown (ShowInFront).
  void BringToFront() override { frontRequested_ = true; }

  // Raises and activates window if a check at start-up asked for it.
  void ShowInFront(QWidget& window) const;

 private:
  QFileSystemWatcher watcher_;
  bool frontRequested_ = false;
};
