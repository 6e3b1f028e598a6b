// What the run that Kelmora starts decides before anything of Qt is loaded: at start-up, with
// nothing waiting and the sources asked within the day, all there is to do is to remove the
// handshake folder, and Kelmora's start should not pay for loading the networking part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "CheckState.h"

namespace updprobe {

inline constexpr std::int64_t kCheckInterval = 24 * 60 * 60;  // seconds

// A checked zip from url waits in the cache for the next start.
bool ZipWaits(const SourceState& state, const std::string& url);

// The sources were asked less than kCheckInterval ago, with the national file from url; a clock
// set back before the last check counts as a check due.
bool CheckedRecently(const CheckState& state, const std::string& nationalUrl, std::int64_t now);

// The start-up run's whole work when nothing is due: true, with the handshake folder removed,
// when the folder is there, no killed install left its journal in data/, no checked zip waits,
// the sources were asked within the day, and Kelmora's window is not up (a check from the menu
// always asks). False leaves everything to the networking part.
bool EndStartUpCheck(const std::filesystem::path& programFolder);

}  // namespace updprobe
