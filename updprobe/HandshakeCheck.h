// The run that Kelmora starts with no arguments, the handshake folder just created: it removes
// the folder on every way that is not an update, and for an update announces it, waits for
// Kelmora to end, installs the new data and starts the launcher.
#pragma once

#include "Progress.h"

namespace updprobe {

// Returns the exit code (ExitCode.h).
int RunHandshakeCheck(Progress& progress);

}  // namespace updprobe
