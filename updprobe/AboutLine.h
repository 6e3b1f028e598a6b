// The database line of data/about.dat, the about box's second line that is not empty, which
// names the month of the postal data in use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace updprobe {

// "郵便番号データ 2026年12月版" as ANSI text.
std::string DatabaseLine(int year, int month);

// The file's bytes with its database line replaced by ansiLine, or added after the version line
// when there is none; line ends and every other byte stay. A file without a version line gets
// nothing invented: nullopt. Lines are the about box's (platform/text/AboutFile.h).
std::optional<std::string> WithDatabaseLine(std::string_view about, std::string_view ansiLine);

// The database line of the file's bytes, as ANSI text; empty when there is none.
std::string DatabaseLineOf(std::string_view about);

// The database line of data/about.dat in the program folder, decoded; empty when the file cannot
// be read or has none.
std::u16string InstalledDataLine(const std::filesystem::path& programFolder);

}  // namespace updprobe
