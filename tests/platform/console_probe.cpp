// console_probe: the program that the console tests start, on both systems. It makes the calls of
// platform/Console.h that $KELMORA_CONSOLE_PROBE names, as a program does at its start:
//   arguments  writes what ProgramArguments gives, each argument as UTF-8 and a NUL after it,
//              into the file that $KELMORA_PROBE_OUT names
//   binary     after UseBinaryStandardStreams, copies standard input to standard output and then
//              the same bytes to standard error
//   parent     after UseParentConsole and UseBinaryStandardStreams, as the update checker starts,
//              writes "out\n" to standard output and "err\n" to standard error
// It ends with 0 once it has done so, 1 when it could not write, 2 when it is not told what to do.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Console.h"

namespace {

int WriteArguments(int argc, char** argv, const char* out) {
  std::ofstream file(std::filesystem::path(out), std::ios::binary);
  for (const std::filesystem::path& argument : platform::ProgramArguments(argc, argv)) {
    std::u8string text = argument.u8string();
    file << std::string(text.begin(), text.end()) << '\0';
  }
  file.close();
  return file ? 0 : 1;
}

int CopyInput() {
  platform::UseBinaryStandardStreams();
  std::string bytes;
  char block[4096];
  for (std::size_t read; (read = std::fread(block, 1, sizeof block, stdin)) > 0;) bytes.append(block, read);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  return std::ferror(stdout) || std::ferror(stderr) ? 1 : 0;
}

int WriteToParent() {
  platform::UseParentConsole();
  platform::UseBinaryStandardStreams();
  std::fputs("out\n", stdout);
  std::fflush(stdout);
  std::fputs("err\n", stderr);
  return std::ferror(stdout) || std::ferror(stderr) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = std::getenv("KELMORA_CONSOLE_PROBE");
  const char* out = std::getenv("KELMORA_PROBE_OUT");
  std::string task = mode ? mode : "";
  if (task == "arguments" && out) return WriteArguments(argc, argv, out);
  if (task == "binary") return CopyInput();
  if (task == "parent") return WriteToParent();
  return 2;
}
