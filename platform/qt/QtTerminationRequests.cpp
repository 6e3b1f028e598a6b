/*
 * Brings termination signals into the Qt event loop: a readable pipe wakes the notifier, and Take
 * empties it before onRequest_ runs.
 */
#include "QtTerminationRequests.h"

namespace platform {

QtTerminationRequests::QtTerminationRequests(std::function<void()> onRequest) : onRequest_(std::move(onRequest)) {
  if (requests_.Descriptor() < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(requests_.Descriptor(), QSocketNotifier::Read);
  notifier_->setEnabled(false);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    // Requests that pile up before this runs make one call.
    if (requests_.Take()) onRequest_();
  });
}

void QtTerminationRequests::Watch() {
  if (notifier_) notifier_->setEnabled(true);
}

}  // namespace platform
