// updprobe: the program Kelmora starts for its update check, and the checker's command line.
// It links no Qt, so that a start-up with nothing to check ends within a few milliseconds; any
// other run is handed to the networking part, sub_program/updprobe-fetch, in its place.
#include <filesystem>
#include <iostream>
#include <vector>

#include "ExitCode.h"
#include "Paths.h"
#include "StartDecision.h"
#include "platform/Console.h"
#include "platform/RunInPlace.h"
#include "platform/Utf8.h"

int main(int argc, char** argv) {
  platform::UseParentConsole();
  std::vector<std::filesystem::path> arguments = platform::ProgramArguments(argc, argv);
  std::filesystem::path program = updprobe::ProgramFolderPath();
  if (arguments.empty() && updprobe::EndStartUpCheck(program)) return updprobe::kDone;
  std::filesystem::path fetch = updprobe::ProgramPath(program, updprobe::kFetchProgram);
  platform::Result<> started = platform::RunInPlace(fetch, arguments);
  std::cerr << "updprobe: " << updprobe::Utf8Path(fetch) << " を起動できません："
            << platform::UnicodeToUtf8(started.Reason()) << "\n";
  return updprobe::kCheckFailed;
}
