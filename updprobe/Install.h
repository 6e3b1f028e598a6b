// Putting checked national data in place in the program folder's data/.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Result.h"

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

// Puts the new files in place as one unit (platform/DataUpdate.h), with the lock on data/ held
// alone by the caller. They are written beside the old ones and flushed, the old national file
// is kept once as data/KEN_ALL.CSV.previous, and then the national file, the business file and
// about.dat are replaced together or not at all. stop() is asked between steps; a failure, or a
// stop, leaves the old data whole (or, where even that failed, a journal that has every reader
// read the old data until the next run puts it back).
platform::Result<> InstallDataFiles(
    const std::filesystem::path& programFolder, const NewData& data,
    const std::function<bool()>& stop = [] { return false; });

// The national file csv alone.
platform::Result<> InstallNationalFile(const std::filesystem::path& programFolder, const std::filesystem::path& csv,
                                       DataMonth month);

// What an install that was killed left in data/, with the lock on data/ held alone: its journal
// settled (finished, or undone where it cannot be finished), and without a journal the files it
// wrote beside the data removed. Done only when the lock can be had at once: a reader or another
// install has the folder otherwise, and the reader settles it itself.
void FinishInterruptedInstall(const std::filesystem::path& programFolder);

// Writes my_app_save_path.dat into the handshake folder: the program folder in UTF-8 after a
// byte-order mark, so that a folder name of any characters reaches the launcher whole.
platform::Result<> WritePathFile(const std::filesystem::path& handshakeFolder,
                                 const std::filesystem::path& programFolder);

}  // namespace updprobe
