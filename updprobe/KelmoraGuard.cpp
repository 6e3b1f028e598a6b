#include "KelmoraGuard.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/ProgramNames.h"

namespace updprobe {

namespace {

KelmoraGuard Take(std::string_view name) {
  auto guard = std::make_unique<platform::SingleInstanceGuard>(name);
  return guard->State() == platform::GuardState::Held ? std::move(guard) : nullptr;
}

}  // namespace

KelmoraGuard TakeKelmoraGuard() { return Take(platform::kGuardName); }

platform::Result<platform::FileLock> TakeCheckerLock(const std::filesystem::path& cacheFolder) {
  return platform::FileLock::Take(cacheFolder / "updprobe.lock", platform::LockMode::Exclusive, {});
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
