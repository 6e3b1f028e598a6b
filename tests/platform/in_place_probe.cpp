// in_place_probe: the program that the RunInPlace tests start, on both systems.
//   in_place_probe hand CODE ARGUMENT...  runs "in_place_probe show CODE ARGUMENT..." in its place
//   in_place_probe show CODE ARGUMENT...  writes each ARGUMENT as UTF-8 and a NUL after it into the
//                                         file that $KELMORA_PROBE_OUT names, "out\n" to standard
//                                         output and "err\n" to standard error, and ends with CODE
// It ends with 100 when it is not told what to do, 101 when RunInPlace returned.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/RunInPlace.h"

int main(int argc, char** argv) {
  platform::UseParentConsole();
  platform::UseBinaryStandardStreams();
  std::vector<std::filesystem::path> arguments = platform::ProgramArguments(argc, argv);
  if (arguments.size() < 2) return 100;
  if (arguments[0] == "hand") {
    arguments[0] = "show";
    platform::RunInPlace(platform::ProgramFileName(), arguments);
    return 101;
  }
  if (arguments[0] != "show") return 100;
  const char* out = std::getenv("KELMORA_PROBE_OUT");
  if (!out) return 100;
  std::ofstream file(std::filesystem::path(out), std::ios::binary);
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    std::u8string text = arguments[i].u8string();
    file << std::string(text.begin(), text.end()) << '\0';
  }
  std::fputs("out\n", stdout);
  std::fflush(stdout);
  std::fputs("err\n", stderr);
  return std::atoi(arguments[1].string().c_str());
}
