#include "CacheRun.h"

#include <QCoreApplication>
#include <system_error>
#include <vector>

#include "platform/FileSystem.h"

namespace updprobe {
namespace fs = std::filesystem;

CacheRun::CacheRun(const fs::path& cacheFolder)
    : path_(cacheFolder / ("run-" + std::to_string(QCoreApplication::applicationPid()))) {
  std::error_code error;
  // A link there goes itself; nothing it points at is touched.
  made_ = platform::DeleteFolderTree(path_) && fs::create_directory(path_, error) && !error;
  if (made_) fs::permissions(path_, fs::perms::owner_all, error);
}

CacheRun::~CacheRun() {
  if (!made_) return;
  static_cast<void>(platform::DeleteFolderTree(path_));
}

void RemoveLeftovers(const fs::path& cacheFolder, const fs::path& ownRun) {
  std::error_code error;
  for (const char* name : {"KEN_ALL.CSV", "ken_all.zip.part", "updprobe.state.new"})
    fs::remove(cacheFolder / name, error);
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
