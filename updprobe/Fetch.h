// One conditional request for the source's zip, through Qt Network: TLS with the system's
// certificate checks, time-outs for a server that does not answer or stalls, and a cancel.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Progress.h"

namespace updprobe {

struct Validators {
  std::string etag, lastModified;
};

struct FetchResult {
  enum class Kind { NotModified, Fetched, Failed, Cancelled } kind = Kind::Failed;
  std::u16string reason;  // for Failed
  Validators validators;  // for Fetched: the response's own
};

class Fetch {
 public:
  // Time without an answer, and then without data, after which the request is given up.
  static constexpr int kAnswerMs = 5000, kStallMs = 10000;
  // Far beyond the real zip's size: a source that sends more is not sending postal data.
  static constexpr std::int64_t kMostBytes = std::int64_t{64} << 20;

  Fetch();
  ~Fetch();
  // Asks for url with the validators of the data that is installed; a body goes to out. Runs
  // an event loop until the answer is complete.
  FetchResult Run(const std::string& url, const Validators& installed, const std::filesystem::path& out,
                  Progress& progress);
  // Ends a running request as cancelled.
  void Cancel();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
  bool cancelled_ = false;
};

}  // namespace updprobe
