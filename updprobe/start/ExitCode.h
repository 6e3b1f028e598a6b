// The checker's exit codes; the README lists them for scripts. A check that asks for both files
// gives the national file's code, or the business file's when the national file's is kDone.
#pragma once

namespace updprobe {

enum ExitCode {
  kDone = 0,           // nothing new, new data kept for the next start, or installed (--status: shown)
  kUsage = 1,          // unknown arguments, or started without the handshake folder
  kCheckFailed = 2,    // the source could not be asked or sent no usable zip
  kDataRefused = 3,    // the new data failed its checks and was not installed
  kCancelled = 4,      // the user or a stop request cancelled
  kNotPossible = 5,    // Kelmora did not end, another checker runs, or data/ cannot be written: nothing installed
  kInstallFailed = 6,  // writing the new data failed; the old data is whole
};

}  // namespace updprobe
