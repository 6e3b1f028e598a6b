#include "platform/Console.h"

namespace platform {

std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv) {
  return std::vector<std::filesystem::path>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseBinaryStandardStreams() {}  // POSIX streams never translate line ends

void UseParentConsole() {}

}  // namespace platform
