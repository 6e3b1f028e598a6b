/*
 * Gives a run its own folder, named by process id, and clears away what other runs left. Make must
 * succeed before there is a path to use, and the object's destructor deletes the folder again, so
 * results to be kept must be moved out before then.
 */
#include "CacheRun.h"

#include <QCoreApplication>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

namespace updprobe {
namespace fs = std::filesystem;

platform::Result<CacheRun> CacheRun::Make(const fs::path& cacheFolder) {
  fs::path path = cacheFolder / ("run-" + std::to_string(QCoreApplication::applicationPid()));
  // A link there goes itself; nothing it points at is touched.
  if (platform::Result<> deleted = platform::DeleteFolderTree(path); !deleted) return deleted.Why();
  std::error_code error;
  // create_directory returns false without an error when the folder already exists, hence EEXIST
  // for that case.
  if (!fs::create_directory(path, error)) return platform::Failure{error ? error.value() : EEXIST};
  fs::permissions(path, fs::perms::owner_all, error);
  return CacheRun(std::move(path));
}

CacheRun::~CacheRun() {
  // A moved-from object has an empty path and must not delete the folder its successor now owns.
  if (path_.empty()) return;
  static_cast<void>(platform::DeleteFolderTree(path_));
}

void RemoveLeftovers(const fs::path& cacheFolder, const fs::path& ownRun) {
  std::error_code error;
  for (const char* name : {"KEN_ALL.CSV", "ken_all.zip.part", "updprobe.state.new"})
    fs::remove(cacheFolder / name, error);
  // The paths are collected first because deleting entries during the iteration could disturb it.
  std::vector<fs::path> runs;
  for (const fs::directory_entry& entry : fs::directory_iterator(cacheFolder, error))
    if (platform::PathText(entry.path().filename()).starts_with(u"run-") && entry.path() != ownRun)
      runs.push_back(entry.path());
  for (const fs::path& run : runs) static_cast<void>(platform::DeleteFolderTree(run));
}

fs::path ReadyZipPath(const fs::path& cacheFolder, DataKind kind) {
  return cacheFolder / (kind == DataKind::National ? "ken_all.zip" : "jigyosyo.zip");
}

}  // namespace updprobe
