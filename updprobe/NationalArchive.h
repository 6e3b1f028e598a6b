// A data file out of the publisher's zip (the national file, or the business file), read with
// libarchive.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace updprobe {

// Far beyond the real zip's size: a download may be no larger, and no zip larger than that is
// read.
inline constexpr std::int64_t kMostZipBytes = std::int64_t{64} << 20;

// The entry that ExtractDataFile found: which of the names, and its time stamp when it has one.
struct ExtractedEntry {
  std::string name;
  std::optional<std::time_t> modified;
};

// Writes the zip's first entry that has one of names (in any case, in any folder of the zip) to
// out. A zip larger than kMostZipBytes, one that does not read to its end, has no such entry, or unpacks to more than
// 256 MiB (far beyond the real files' size) writes nothing. An empty out only finds the entry.
platform::Result<ExtractedEntry> ExtractDataFile(const std::filesystem::path& zip,
                                                 const std::vector<std::string>& names,
                                                 const std::filesystem::path& out);

}  // namespace updprobe
