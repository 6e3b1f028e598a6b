// The national file out of the publisher's zip, read with libarchive.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace updprobe {

struct Extraction {
  bool done = false;
  std::u16string reason;                // why not
  std::optional<std::time_t> modified;  // the entry's time stamp, when it has one
};

// Writes the zip's entry KEN_ALL.CSV (its name in any case, in any folder of the zip) to out.
// A zip that does not read to its end, has no such entry, or unpacks to more than 256 MiB
// (far beyond the real file's size) writes nothing.
Extraction ExtractNationalFile(const std::filesystem::path& zip, const std::filesystem::path& out);

}  // namespace updprobe
