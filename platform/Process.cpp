#include "Process.h"

namespace platform {
namespace {

ProgramStarter* current = nullptr;  // the system's

ProgramStarter& Starter() { return current ? *current : SystemProgramStarter(); }

}  // namespace

void SetProgramStarter(ProgramStarter* starter) { current = starter; }

bool StartProgram(std::u16string_view path) { return Starter().Start(path); }

std::unique_ptr<StartedProgram> StartWatchedProgram(std::u16string_view path) { return Starter().StartWatched(path); }

}  // namespace platform
