#include "Process.h"

namespace platform {
namespace {

ProgramStarter* current = nullptr;  // the system's

}  // namespace

void SetProgramStarter(ProgramStarter* starter) { current = starter; }

bool StartProgram(const std::filesystem::path& program) {
  return (current ? *current : SystemProgramStarter()).Start(program);
}

}  // namespace platform
