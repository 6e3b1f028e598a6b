#include "platform/ProcessSignals.h"

namespace platform {

// Windows ends no process for a write past a limit or to a closed pipe: such a write fails.
void MakeWriteSignalsErrors() {}

// A program with a window is asked to end by messages to that window (WM_CLOSE, and
// WM_QUERYENDSESSION/WM_ENDSESSION when the user signs out), which Qt turns into the window's
// close: there is nothing to catch here, and no descriptor to watch.
TerminationRequests::TerminationRequests() = default;

TerminationRequests::~TerminationRequests() = default;

bool TerminationRequests::Take() { return false; }

}  // namespace platform
