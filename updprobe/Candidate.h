// New national data on its way in: taken out of a zip or a plain file into the cache folder,
// then checked, then compared with what is installed.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "Install.h"

namespace updprobe {

struct Candidate {
  enum class Verdict { Install, Same, Unusable, Refused } verdict = Verdict::Unusable;
  std::u16string reason;       // for Unusable (no national file to be had) and Refused (checks)
  std::filesystem::path file;  // the checked national file in the cache folder
  DataMonth month{};
  int rows = 0;
};

// input is a zip holding KEN_ALL.CSV, or (asZip false) the national file itself; unstamped
// is the time that stands for the data's month when the zip entry carries none.
Candidate PrepareCandidate(const std::filesystem::path& input, bool asZip, std::time_t unstamped,
                           const std::filesystem::path& cacheFolder, const std::filesystem::path& programFolder);

// "2026年12月版"
std::u16string MonthText(DataMonth month);

}  // namespace updprobe
