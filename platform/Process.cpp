/*
 * Forwards starts to the starter in use; null stands for the system's, which is looked up at each
 * call. A starter set here is not owned and must outlive its use.
 */
#include "Process.h"

namespace platform {
namespace {

ProgramStarter* current = nullptr;  // the system's

ProgramStarter& Starter() { return current ? *current : SystemProgramStarter(); }

}  // namespace

void SetProgramStarter(ProgramStarter* starter) { current = starter; }

Result<> StartProgram(const std::filesystem::path& program) { return Starter().Start(program); }

Result<std::unique_ptr<StartedProgram>> StartWatchedProgram(const std::filesystem::path& program) {
  return Starter().StartWatched(program);
}

}  // namespace platform
