// The checker's cache folder as one run uses it, with the checker's guard held so that no other
// run touches it: a folder of the run's own for the download and the extracted national file,
// and the clean-up of what runs that were killed left behind.
#pragma once

#include <filesystem>
#include <utility>

#include "Install.h"
#include "platform/Result.h"

namespace updprobe {

// run-<process id> in the cache folder, made fresh (whatever had that name goes first) and
// removed with everything in it when the object goes.
class CacheRun {
 public:
  // The folder made, or why it could not be.
  static platform::Result<CacheRun> Make(const std::filesystem::path& cacheFolder);
  CacheRun(CacheRun&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  CacheRun(const CacheRun&) = delete;
  CacheRun& operator=(const CacheRun&) = delete;
  ~CacheRun();

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit CacheRun(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;  // empty once moved from
};

// Removes the run folders of runs that ended without removing them (a kill, a power cut), and
// the shared download and extraction that earlier versions of this program kept there; the
// folder of the run that calls it, when given, stays.
void RemoveLeftovers(const std::filesystem::path& cacheFolder, const std::filesystem::path& ownRun = {});

// The checked zip of kind that waits for the next start, in the cache folder: ken_all.zip or
// jigyosyo.zip, the publisher's names, which the run folder's downloads have too.
std::filesystem::path ReadyZipPath(const std::filesystem::path& cacheFolder, DataKind kind = DataKind::National);

}  // namespace updprobe
