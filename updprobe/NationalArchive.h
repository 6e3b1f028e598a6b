// The national file out of the publisher's zip, read with libarchive.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "Result.h"

namespace updprobe {

// Writes the zip's entry KEN_ALL.CSV (its name in any case, in any folder of the zip) to out.
// A zip that does not read to its end, has no such entry, or unpacks to more than 256 MiB
// (far beyond the real file's size) writes nothing. Gives the entry's time stamp, when it has one.
Result<std::optional<std::time_t>> ExtractNationalFile(const std::filesystem::path& zip,
                                                       const std::filesystem::path& out);

}  // namespace updprobe
