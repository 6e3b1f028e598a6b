// The command-line uses, for people and scripts: installing a file downloaded by hand, and
// telling what data is installed and how the last check ended.
#pragma once

#include <filesystem>
#include <ostream>

namespace updprobe {

// updprobe --install FILE: FILE is one of the publisher's zips (by its .zip suffix), ken_all.zip
// or jigyosyo.zip, or the file either holds, KEN_ALL.CSV or JIGYOSYO.CSV, told apart by the entry
// in the zip, or by the file's name or its fields. The same checks and the same replacement as an
// update; refused while Kelmora runs.
// Messages go to out and err; returns the exit code (ExitCode.h).
int InstallCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// updprobe --status: both files' data, the last check and how it ended for each.
int StatusCommand(std::ostream& out);

}  // namespace updprobe
