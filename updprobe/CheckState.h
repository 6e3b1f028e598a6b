// What the checker remembers between runs, in updprobe.state in the cache folder: when it last
// asked the source, the source's validators for the data that is installed, a checked newer zip
// that waits in the cache for the next start, and how the last check ended. One "name=value"
// line each, UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace updprobe {

struct CheckState {
  std::string url;           // the source the validators belong to
  std::int64_t checked = 0;  // seconds since 1970 of the last request
  std::string etag;          // ETag of the data that is installed
  std::string lastModified;  // Last-Modified of the same
  bool ready = false;        // ken_all.zip in the cache passed the checks and is newer than data/
  std::string readyEtag;     // its ETag
  std::string readyLastModified;
  std::string outcome;  // how the last check ended, for --status
};

// A missing or unreadable file, or one that is a link or not the user's own, gives the empty state.
CheckState LoadCheckState(const std::filesystem::path& file);
// Written beside (a new file, never through a link) and renamed over, so a run killed while
// writing leaves the old state whole.
void SaveCheckState(const std::filesystem::path& file, const CheckState& state);

}  // namespace updprobe
