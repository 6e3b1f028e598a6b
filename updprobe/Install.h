// Putting checked national data in place in the program folder's data/.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "Result.h"

namespace updprobe {

// True when data/ of the program folder takes a new file (tried, then removed).
bool CanWriteData(const std::filesystem::path& programFolder);

// True when both files hold the same bytes.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);

// The year and month in Japan, where the data is published, at time.
struct DataMonth {
  int year, month;
};
DataMonth MonthInJapan(std::time_t time);

// Makes the checked file csv data/KEN_ALL.CSV and names its month in data/about.dat. The new
// files are written beside the old ones first and renamed over them last, so a failure at any
// step before leaves data/ as it was; the replaced national file is kept once as
// data/KEN_ALL.CSV.previous.
Result<> InstallNationalFile(const std::filesystem::path& programFolder, const std::filesystem::path& csv,
                             DataMonth month);

// Writes my_app_save_path.dat into the handshake folder: the program folder in UTF-8 after a
// byte-order mark, so that a folder name of any characters reaches the launcher whole.
bool WritePathFile(const std::filesystem::path& handshakeFolder, const std::filesystem::path& programFolder);

}  // namespace updprobe
