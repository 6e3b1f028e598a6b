// How the process meets the operating system's asynchronous requests: writes that the system
// would answer by ending the process fail as errors instead, and requests to end the program
// become an event that its event loop handles. Windows has neither: a write past a limit or to a
// closed pipe fails there anyway, and a program with a window is asked to end through its
// window's messages, which Qt turns into the window's close. There both do nothing, and
// Descriptor() is -1.
#pragma once

namespace platform {

// A write past the file size limit then fails with EFBIG, and a write to a pipe or socket whose
// reader has gone fails with EPIPE, instead of ending the process. Called first thing in main;
// programs started afterwards get the default handling back.
void MakeWriteSignalsErrors();

// Catches the requests to end the program (SIGTERM, SIGINT and SIGHUP) from its construction to
// its destruction and makes them readable on a descriptor, which an event loop watches. While
// it is not set up, a request ends the process as the system's default does.
class TerminationRequests {
 public:
  TerminationRequests();
  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;
  ~TerminationRequests();

  // Becomes readable once a request has come; -1 when the requests could not be caught.
  int Descriptor() const { return readEnd_; }
  // Takes the pending requests; true if there was one.
  bool Take();

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

}  // namespace platform
