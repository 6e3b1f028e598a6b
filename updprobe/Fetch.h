// One conditional request for the source's zip, through Qt Network: TLS with the system's
// certificate checks, the source rule for every redirect, time limits for a server that does
// not answer, stalls or trickles, and a cancel.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "NationalArchive.h"
#include "Progress.h"
#include "platform/Result.h"

namespace updprobe {

struct Validators {
  std::string etag, lastModified;
};

// What an answer brought: nothing new, or the zip.
struct Fetched {
  bool notModified = false;  // the installed validators still hold; nothing was written
  Validators validators;     // for the zip: the response's own
};

class Fetch {
 public:
  // Time from the request to the final answer, redirects included (the whole check when nothing
  // is new), and then without data, after which the request is given up.
  static constexpr int kAnswerMs = 5000, kStallMs = 10000;
  // A body must come at least this fast on average, from kRateGraceMs after the answer on, and
  // be whole within kDownloadMs of the request: the national zip (about 2 MB) takes two
  // minutes at that least rate, and a source that trickles ends in seconds.
  static constexpr std::int64_t kLeastBytesPerSecond = 16 << 10;
  static constexpr int kRateGraceMs = 5000, kDownloadMs = 180000;
  // Redirects followed at most, each to a place the source rule allows.
  static constexpr int kMostRedirects = 5;
  // Far beyond the real zip's size: a source that sends more is not sending postal data.
  static constexpr std::int64_t kMostBytes = kMostZipBytes;

  Fetch();
  ~Fetch();
  // Asks for url with the validators of the data that is installed; a body goes to out. Runs
  // an event loop until the answer is complete. A cancelled request fails with ECANCELED,
  // any other failure with its sentence.
  platform::Result<Fetched> Run(const std::string& url, const Validators& installed, const std::filesystem::path& out,
                                Progress& progress);
  // Ends a running request as cancelled.
  void Cancel();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
  bool cancelled_ = false;
};

}  // namespace updprobe
