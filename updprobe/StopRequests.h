// Requests from outside to stop (on POSIX: SIGINT, SIGTERM, SIGHUP, SIGQUIT). They do not end
// the program on the spot: a run takes them as a cancel, so it still cleans up the handshake
// folder and its own files before it ends.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace updprobe {

// While it exists, a stop request sets StopRequested() and, once the event loop runs, calls
// onStop. Needs the Qt application object.
class StopRequests {
 public:
  explicit StopRequests(std::function<void()> onStop);
  StopRequests(const StopRequests&) = delete;
  StopRequests& operator=(const StopRequests&) = delete;
  ~StopRequests();

 private:
  std::unique_ptr<QObject> watcher_;
};

bool StopRequested();

}  // namespace updprobe
