// The run that Kelmora starts with no arguments, the handshake folder just created: it removes
// the folder on every way that is not an update, and for an update announces it, waits for
// Kelmora to end, installs the new data and starts the launcher. At start-up it answers from
// what it knows (a checked zip waiting in the cache is an update; else the folder goes at once)
// and asks the source after that, unseen, keeping new data for the next start.
#pragma once

#include "Progress.h"

namespace updprobe {

// Returns the exit code (ExitCode.h). At start-up the source is asked at most once a day;
// fromMenu (Kelmora's window is up: the user chose the menu command) asks in any case, still
// with a conditional request, with its window, and installs at once.
int RunHandshakeCheck(Progress& progress, bool fromMenu);

}  // namespace updprobe
