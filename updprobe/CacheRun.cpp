#include "CacheRun.h"

#include <QCoreApplication>
#include <system_error>
#include <vector>

namespace updprobe {
namespace fs = std::filesystem;

CacheRun::CacheRun(const fs::path& cacheFolder)
    : path_(cacheFolder / ("run-" + std::to_string(QCoreApplication::applicationPid()))) {
  std::error_code error;
  fs::remove_all(path_, error);  // a link there goes itself; nothing it points at is touched
  made_ = !error && fs::create_directory(path_, error) && !error;
  if (made_) fs::permissions(path_, fs::perms::owner_all, error);
}

CacheRun::~CacheRun() {
  if (!made_) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void RemoveLeftovers(const fs::path& cacheFolder, const fs::path& ownRun) {
  std::error_code error;
  for (const char* name : {"KEN_ALL.CSV", "ken_all.zip.part", "updprobe.state.new"})
    fs::remove(cacheFolder / name, error);
  std::vector<fs::path> runs;
  for (const fs::directory_entry& entry : fs::directory_iterator(cacheFolder, error))
    if (entry.path().filename().string().starts_with("run-") && entry.path() != ownRun) runs.push_back(entry.path());
  for (const fs::path& run : runs) fs::remove_all(run, error);
}

fs::path ReadyZipPath(const fs::path& cacheFolder, DataKind kind) {
  return cacheFolder / (kind == DataKind::National ? "ken_all.zip" : "jigyosyo.zip");
}

}  // namespace updprobe
