/*
 * Turns stop signals into an event loop callback: the handler sets a flag and writes a byte to a
 * pipe, whose notifier then calls onStop.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

#include "StopRequests.h"

namespace updprobe {
namespace {

std::atomic<bool> requested{false};
int wakeUp[2] = {-1, -1};

void OnSignal(int) {
  // write() may change errno under the code the signal interrupted.
  int saved = errno;
  requested = true;
  char byte = 1;
  (void)!::write(wakeUp[1], &byte, 1);
  errno = saved;
}

}  // namespace

StopRequests::StopRequests(std::function<void()> onStop) {
  // The pipe must exist before the handlers that write to it; later objects reuse it.
  if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto notifier = std::make_unique<QSocketNotifier>(wakeUp[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, [onStop = std::move(onStop)] {
    char bytes[16];
    // Empties the non-blocking pipe, so several pending signals can end in one onStop call.
    while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
    onStop();
  });
  watcher_ = std::move(notifier);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &action, nullptr);
}

// The handlers stay: a request that comes while the run ends still only sets the flag.
StopRequests::~StopRequests() = default;

bool StopRequested() { return requested; }

}  // namespace updprobe
