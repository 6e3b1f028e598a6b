// The handshake's waits in a Qt program: events are handled as they come, a change in the
// handshake folder's place wakes the wait at once, and a timer bounds each wait. The program
// ends a wait when it quits (its main window closed) or when asked to end.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>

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

  bool EndRequested() override { return endRequested_; }
  // A request to end the program: a wait ends at once, also before any window exists.
  void RequestEnd() { endRequested_ = true; }

 private:
  // Sees the application's quit, which a closed main window posts while a wait runs inside the
  // event loop: the loop ends only once the wait has returned to it.
  class QuitWatch : public QObject {
   public:
    explicit QuitWatch(QtHandshakeHost& host) : host_(host) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    QtHandshakeHost& host_;
  };

  QFileSystemWatcher watcher_;
  QuitWatch quitWatch_{*this};
  bool frontRequested_ = false;
  bool endRequested_ = false;
};
