/*
 * Builds the argument list from the process's own UTF-16 command line and switches the three
 * standard streams to binary.
 */
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "Console.h"

namespace platform {

std::vector<std::filesystem::path> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::filesystem::path> paths;
  if (!arguments) return paths;
  // Starts at 1 because entry 0 is the program's name; a command line of one entry gives an empty
  // list.
  for (int i = 1; i < count; ++i) paths.emplace_back(arguments[i]);
  ::LocalFree(arguments);
  return paths;
}

void UseBinaryStandardStreams() {
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

}  // namespace platform
