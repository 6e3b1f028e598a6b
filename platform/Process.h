// Starting a program that runs on by itself: the caller never waits for it, and at most learns
// whether it has ended. Behind a service, so that tests can record the starts instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A program started with StartWatchedProgram, as long as the caller keeps this.
class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
  // True once the program has ended, however it ended (also killed); never blocks.
  virtual bool HasEnded() = 0;
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the program file with no arguments, in the current folder, with this environment.
  // True only when the program is running.
  virtual bool Start(std::u16string_view path) = 0;
  // The same, and the caller may ask whether the program has ended; nullptr when it is not
  // running. Letting go of the result leaves the program running; nothing is left behind of it.
  virtual std::unique_ptr<StartedProgram> StartWatched(std::u16string_view path) = 0;
};

// The system's own starter (Process<System>.cpp).
ProgramStarter& SystemProgramStarter();

// The service in use; nullptr puts back the system's.
void SetProgramStarter(ProgramStarter* starter);

bool StartProgram(std::u16string_view path);
std::unique_ptr<StartedProgram> StartWatchedProgram(std::u16string_view path);

}  // namespace platform
