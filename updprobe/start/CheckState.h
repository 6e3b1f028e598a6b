// What the checker remembers between runs, in updprobe.state in the cache folder: when it last
// asked the sources, and for each of the two files (the national file and the business file)
// the source's validators for the data that is installed, a checked newer zip that waits in the
// cache for the next start, and how its last check ended. One "name=value" line each, UTF-8;
// the business file's names start with "business_", and a file written before it had them
// reads as one that knows nothing of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace updprobe {

struct SourceState {
  std::string url;           // the source the validators belong to
  std::string etag;          // ETag of the data that is installed
  std::string lastModified;  // Last-Modified of the same
  std::string program;       // the program folder whose data/ the validators describe (UTF-8)
  bool ready = false;        // its zip in the cache passed the checks and is newer than data/
  std::string readyEtag;     // its ETag
  std::string readyLastModified;
  std::string outcome;  // how the last check ended, for --status
};

struct CheckState {
  std::int64_t checked = 0;  // seconds since 1970 of the last request
  SourceState national, business;
};

// A missing or unreadable file, or one that is a link or not the user's own, gives the empty state.
CheckState LoadCheckState(const std::filesystem::path& file);
// Written beside (a new file, never through a link) and renamed over, so a run killed while
// writing leaves the old state whole.
void SaveCheckState(const std::filesystem::path& file, const CheckState& state);

}  // namespace updprobe
