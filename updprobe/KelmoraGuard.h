// Kelmora's single-instance guard, seen from outside: free means no Kelmora runs, and while the
// checker holds it no Kelmora can start, so none reads data/ while it is being replaced.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/FileLock.h"
#include "platform/SingleInstance.h"

namespace updprobe {

using KelmoraGuard = platform::Result<platform::SingleInstanceGuard>;

// The guard, held, when no Kelmora runs; failed otherwise (SingleInstanceGuard::Take).
KelmoraGuard TakeKelmoraGuard();

// The checker's own lock, updprobe.lock in the cache folder: one checker at a time per user,
// whatever runtime folder its environment names, so that no two runs share the cache folder.
// Fails while another checker (a check or an --install) runs.
platform::Result<platform::FileLock> TakeCheckerLock(const std::filesystem::path& cacheFolder);

// Waits, handling pending events, until Kelmora has ended, and returns the guard; fails with
// ETIMEDOUT after limit, ECANCELED once stop() holds.
KelmoraGuard AwaitEndOfKelmora(std::chrono::milliseconds limit, const std::function<bool()>& stop);

}  // namespace updprobe
