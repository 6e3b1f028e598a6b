// Starting a program that runs on by itself: the caller keeps no handle and never waits for it.
// Behind a service, so that tests can record the starts instead.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the program file with no arguments, in the current folder, with this environment.
  // True only when the program is running.
  virtual bool Start(std::u16string_view path) = 0;
};

// The system's own starter (Process<System>.cpp).
ProgramStarter& SystemProgramStarter();

// The service in use; nullptr puts back the system's.
void SetProgramStarter(ProgramStarter* starter);

bool StartProgram(std::u16string_view path);

}  // namespace platform
