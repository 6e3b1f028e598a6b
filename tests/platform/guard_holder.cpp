// guard_holder NAME READY: takes the guard NAME as a program does. When it cannot, it ends with
// exit code 1; else it writes the file READY and keeps the guard until it is killed.
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/SingleInstance.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  platform::Result<platform::SingleInstanceGuard> guard = platform::SingleInstanceGuard::Take(argv[1]);
  if (!guard) return 1;
  std::ofstream(argv[2]) << "held\n";
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
