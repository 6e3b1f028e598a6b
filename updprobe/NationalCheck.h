// The checks new national data must pass before it may replace the installed file.
#pragma once

#include <filesystem>
#include <string>

namespace updprobe {

struct NationalCheck {
  bool passed = false;
  std::u16string reason;  // why it failed, for the user and the state file
  int rows = 0;
};

// The candidate must read as the national file does (ANSI text, no byte-order mark, no bytes
// that are not code page 932), every row must have the publisher's 15 fields with a 5-digit
// municipality code and a 7-digit postal code, all 47 prefectures must be present, and it must
// hold at least 90 % of the rows of the installed file, when there is one that reads.
NationalCheck CheckNationalFile(const std::filesystem::path& candidate, const std::filesystem::path& installed);

// The rows of a national file under the reading rule; -1 when it cannot be read.
int CountRows(const std::filesystem::path& file);

}  // namespace updprobe
