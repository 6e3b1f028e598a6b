#include "Process.h"

namespace platform {
namespace {

ProgramStarter* current = nullptr;  // the system's

}  // namespace

void SetProgramStarter(ProgramStarter* starter) { current = starter; }

bool StartProgram(std::u16string_view path) { return (current ? *current : SystemProgramStarter()).Start(path); }

}  // namespace platform
