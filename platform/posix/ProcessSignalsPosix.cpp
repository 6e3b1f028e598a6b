#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ProcessSignals.h"

namespace platform {
namespace {

constexpr int kRequests[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe of the TerminationRequests that is set up, for the handler, which
// may do no more than write to it. One byte per request: a full pipe already says enough.
volatile sig_atomic_t requestPipe = -1;

extern "C" void OnTerminationRequest(int) {
  int savedErrno = errno;
  char byte = 1;
  if (requestPipe >= 0) (void)!::write(requestPipe, &byte, 1);
  errno = savedErrno;
}

}  // namespace

void MakeWriteSignalsErrors() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

TerminationRequests::TerminationRequests() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  requestPipe = writeEnd_;
  struct sigaction action {};
  action.sa_handler = OnTerminationRequest;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int request : kRequests) ::sigaction(request, &action, nullptr);
}

TerminationRequests::~TerminationRequests() {
  if (readEnd_ < 0) return;
  for (int request : kRequests) ::signal(request, SIG_DFL);
  requestPipe = -1;
  ::close(readEnd_);
  ::close(writeEnd_);
}

bool TerminationRequests::Take() {
  bool taken = false;
  char bytes[16];
  for (ssize_t got; (got = ::read(readEnd_, bytes, sizeof bytes)) != 0;) {
    if (got > 0) {
      taken = true;
      continue;
    }
    if (errno != EINTR) break;
  }
  return taken;
}

}  // namespace platform
