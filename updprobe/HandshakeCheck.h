// The run that Kelmora starts with no arguments, the handshake folder just created: it removes
// the folder on every way that is not an update, and for an update announces it, waits for
// Kelmora to end, installs the new data and starts the launcher.
#pragma once

#include "Progress.h"

namespace updprobe {

// Returns the exit code (ExitCode.h). At start-up the source is asked at most once a day;
// fromMenu (Kelmora's window is up: the user chose the menu command) asks in any case, still
// with a conditional request.
int RunHandshakeCheck(Progress& progress, bool fromMenu);

}  // namespace updprobe
