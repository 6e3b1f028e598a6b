// Putting checked national data in place in the program folder's data/.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "Result.h"

namespace updprobe {

// The two files the checker keeps current in data/.
enum class DataKind { National, Business };

// The file's name in data/ and in the publisher's zip: KEN_ALL.CSV, JIGYOSYO.CSV.
const char* DataFileName(DataKind kind);

// True when data/ of the program folder takes a new file (tried, then removed).
bool CanWriteData(const std::filesystem::path& programFolder);

// True when both files hold the same bytes.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);

// The year and month in Japan, where the data is published, at time.
struct DataMonth {
  int year, month;
};
DataMonth MonthInJapan(std::time_t time);

// Checked files to put in place together; an empty path leaves that file as it is.
struct NewData {
  std::filesystem::path national;  // becomes data/KEN_ALL.CSV, its month named in data/about.dat
  DataMonth month{};
  std::filesystem::path business;  // becomes data/JIGYOSYO.CSV
};

// Puts the new files in place as one unit. They are written beside the old ones and flushed,
// then data/update.journal marks them complete, then each is renamed over its old one and the
// journal goes. A failure before the journal leaves data/ as it was; a replaced national file is
// kept once as data/KEN_ALL.CSV.previous.
Result<> InstallDataFiles(const std::filesystem::path& programFolder, const NewData& data);

// The national file csv alone.
Result<> InstallNationalFile(const std::filesystem::path& programFolder, const std::filesystem::path& csv,
                             DataMonth month);

// What an install that was killed left in data/: with its journal, the renames are done, so the
// new data gets its about line; without it, the new files it wrote are removed.
void FinishInterruptedInstall(const std::filesystem::path& programFolder);

// Writes my_app_save_path.dat into the handshake folder: the program folder in UTF-8 after a
// byte-order mark, so that a folder name of any characters reaches the launcher whole.
bool WritePathFile(const std::filesystem::path& handshakeFolder, const std::filesystem::path& programFolder);

}  // namespace updprobe
