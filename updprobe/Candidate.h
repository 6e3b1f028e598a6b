// New data on its way in, the national file or the business file: taken out of a zip or copied
// from a plain file into the run's own folder, then checked there, then compared with what is
// installed. What is installed later is that very copy, which no other run writes.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "Install.h"
#include "platform/Result.h"

namespace updprobe {

// A checked file that may be installed.
struct Candidate {
  bool same = false;  // the same bytes as the installed file: nothing to install
  DataKind kind = DataKind::National;
  std::filesystem::path file;  // the checked file in the run folder
  DataMonth month{};
  int rows = 0;
};

// The errors of a candidate that failed, besides its sentence: no such file to be had (not in
// the zip, unreadable), or a file that failed the checks.
inline constexpr int kNoUsableFile = 0x20001, kFileRefused = 0x20002;

// input is a zip holding the file of kind, or (asZip false) that file itself; unstamped is the
// time that stands for the data's month when the zip entry carries no stamp, or one outside the
// years the data can come from (a zip tool's 1980, a date in the future).
platform::Result<Candidate> PrepareCandidate(DataKind kind, const std::filesystem::path& input, bool asZip,
                                             std::time_t unstamped, const std::filesystem::path& runFolder,
                                             const std::filesystem::path& programFolder);

// Which file a file given by hand is: a zip by the data file it holds, a plain file by its name,
// else by the fields of its first line (15 national, 13 business); national when none tells.
DataKind KindOfFile(const std::filesystem::path& input, bool asZip);

// The time a file was last written; now when it cannot be read.
std::time_t ModifiedTime(const std::filesystem::path& file);

// "2026年12月版"
std::u16string MonthText(DataMonth month);

}  // namespace updprobe
