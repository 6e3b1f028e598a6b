// A data file out of the publisher's zip (the national file, or the business file), read with
// libarchive.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace updprobe {

struct Extraction {
  bool done = false;
  std::string entry;                    // which of the names was found
  std::u16string reason;                // why not
  std::optional<std::time_t> modified;  // the entry's time stamp, when it has one
};

// Writes the zip's first entry that has one of names (in any case, in any folder of the zip) to
// out. A zip that does not read to its end, has no such entry, or unpacks to more than 256 MiB
// (far beyond the real files' size) writes nothing. An empty out only finds the entry.
Extraction ExtractDataFile(const std::filesystem::path& zip, const std::vector<std::string>& names,
                           const std::filesystem::path& out);

}  // namespace updprobe
