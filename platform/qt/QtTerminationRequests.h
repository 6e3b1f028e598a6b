// Requests to end the program, handled by the Qt event loop like any other event.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "platform/ProcessSignals.h"

namespace platform {

class QtTerminationRequests {
 public:
  // Catches the requests from now on; onRequest runs for them once Watch has been called.
  explicit QtTerminationRequests(std::function<void()> onRequest);

  // From here on the event loop runs onRequest for each request, also for one that came before.
  void Watch();

 private:
  TerminationRequests requests_;
  std::function<void()> onRequest_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
