// Runs part of a test in a forked child, so that what it changes about its own process (a file
// size limit, a dropped user) ends with it. The child's findings come back as text.
#pragma once

#include <functional>
#include <string>

struct ChildSetup {
  // Run as an ordinary user: permission faults (a folder without write access, a file without
  // read access) then take effect, which they do not for root. As root, the child drops to
  // nobody, and the folder it works in is handed over to nobody first.
  bool unprivileged = false;
  std::string workFolder;
  // A file size limit in bytes, as a full disk would stop a write part-way; SIGXFSZ is ignored,
  // so the write fails with EFBIG. Negative: no limit.
  long long fileSizeLimit = -1;
};

// Runs findings() in a child set up as asked and returns the text it returned, or a text that
// says how the child failed.
std::string RunInChild(const ChildSetup& setup, const std::function<std::string()>& findings);
