// The command-line uses, for people and scripts: installing a file downloaded by hand, and
// telling what data is installed and how the last check ended.
#pragma once

#include <filesystem>
#include <ostream>

namespace updprobe {

// updprobe --install FILE: FILE is the publisher's zip (by its .zip suffix) or KEN_ALL.CSV
// itself. The same checks and the same replacement as an update; refused while Kelmora runs.
// Messages go to out and err; returns the exit code (ExitCode.h).
int InstallCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// updprobe --status
int StatusCommand(std::ostream& out);

}  // namespace updprobe
