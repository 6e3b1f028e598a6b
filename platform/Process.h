// Starting a program that runs on by itself: the caller keeps no handle and never waits for it.
// Behind a service, so that tests can record the starts instead.
#pragma once

#include <filesystem>

namespace platform {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the program file, a native path, with no arguments, in the current folder, with this
  // environment. True only when the program is running.
  [[nodiscard]] virtual bool Start(const std::filesystem::path& program) = 0;
};

// The system's own starter (Process<System>.cpp).
ProgramStarter& SystemProgramStarter();

// The service in use; nullptr puts back the system's.
void SetProgramStarter(ProgramStarter* starter);

// False when the program could not be started; the caller tells the user where that matters.
[[nodiscard]] bool StartProgram(const std::filesystem::path& program);

}  // namespace platform
