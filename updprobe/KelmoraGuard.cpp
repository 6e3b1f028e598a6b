#include "KelmoraGuard.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/ProgramNames.h"

namespace updprobe {

KelmoraGuard TakeKelmoraGuard() {
  auto guard = std::make_unique<platform::SingleInstanceGuard>(platform::kGuardName);
  return guard->State() == platform::GuardState::Held ? std::move(guard) : nullptr;
}

KelmoraGuard AwaitEndOfKelmora(std::chrono::milliseconds limit, const std::function<bool()>& stop) {
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (KelmoraGuard guard = TakeKelmoraGuard()) return guard;
    QCoreApplication::processEvents();
    if (stop() || std::chrono::steady_clock::now() >= end) return nullptr;
    QThread::msleep(50);
  }
}

}  // namespace updprobe
