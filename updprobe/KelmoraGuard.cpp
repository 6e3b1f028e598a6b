/*
 * Takes the locks that keep Kelmora and a second checker out, and can wait for a running Kelmora
 * to end by trying its guard again and again.
 */
#include "KelmoraGuard.h"

#include <QCoreApplication>
#include <QThread>
#include <cerrno>

#include "platform/ProgramNames.h"

namespace updprobe {

KelmoraGuard TakeKelmoraGuard() { return platform::SingleInstanceGuard::Take(platform::kGuardName); }

platform::Result<platform::FileLock> TakeCheckerLock(const std::filesystem::path& cacheFolder) {
  return platform::FileLock::Take(cacheFolder / "updprobe.lock", platform::LockMode::Exclusive, {});
}

KelmoraGuard AwaitEndOfKelmora(std::chrono::milliseconds limit, const std::function<bool()>& stop) {
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Trying the guard before looking at stop() or the clock means that even a zero limit gets one
    // attempt.
    if (KelmoraGuard guard = TakeKelmoraGuard()) return guard;
    QCoreApplication::processEvents();
    if (stop()) return platform::Failure{ECANCELED};
    if (std::chrono::steady_clock::now() >= end) return platform::Failure{ETIMEDOUT};
    QThread::msleep(50);
  }
}

}  // namespace updprobe
