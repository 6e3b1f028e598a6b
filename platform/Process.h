// Starting a program that runs on by itself: the caller never waits for it, and at most learns
// whether it has ended. Behind a service, so that tests can record the starts instead.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/Result.h"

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
  // Starts the program file, a native path, with no arguments, in the current folder, with this
  // environment. Succeeds only when the program is running; an empty path fails with ENOENT.
  virtual Result<> Start(const std::filesystem::path& program) = 0;
  // The same, and the caller may ask whether the program has ended. Letting go of the result
  // leaves the program running; nothing is left behind of it.
  virtual Result<std::unique_ptr<StartedProgram>> StartWatched(const std::filesystem::path& program) = 0;
};

// The system's own starter (Process<System>.cpp).
ProgramStarter& SystemProgramStarter();

// The service in use; nullptr puts back the system's.
void SetProgramStarter(ProgramStarter* starter);

// Fails when the program could not be started; the caller tells the user where that matters.
Result<> StartProgram(const std::filesystem::path& program);
Result<std::unique_ptr<StartedProgram>> StartWatchedProgram(const std::filesystem::path& program);

}  // namespace platform
