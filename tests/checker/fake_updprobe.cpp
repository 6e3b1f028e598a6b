// A stand-in for the update checker, steered by its environment, which it inherits from the
// Kelmora that starts it:
//   KELMORA_PROBE_ANSWER    "none": remove the handshake folder; "update": create update in it;
//                           anything else: leave the folder as it is
//   KELMORA_PROBE_DELAY_MS  wait this long before answering
//   KELMORA_PROBE_INSTALL   after "update": once the old Kelmora has ended, write this folder as
//                           my_app_save_path.dat and start KELMORA_PROBE_LAUNCHER
//   KELMORA_PROBE_LOG       file to which it appends one line per thing it did
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"

namespace {

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void Log(const std::string& line) {
  std::string file = Setting("KELMORA_PROBE_LOG");
  if (file.empty()) return;
  std::ofstream(file, std::ios::app) << line << std::endl;
}

std::string FolderState(const std::string& folder) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return "missing";
  return std::filesystem::is_empty(folder, ignored) ? "empty" : "not-empty";
}

// The old Kelmora has ended when its single-instance guard can be had.
bool AwaitEndOfKelmora() {
  for (int attempt = 0; attempt < 1500; ++attempt) {
    if (platform::SingleInstanceGuard("Kelmora").State() == platform::GuardState::Held) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void Install(const std::string& folder) {
  if (!AwaitEndOfKelmora()) {
    Log("kelmora-still-running");
    return;
  }
  std::ofstream(folder + "/my_app_save_path.dat", std::ios::binary) << Setting("KELMORA_PROBE_INSTALL") << "\r\n";
  bool started = platform::StartProgram(platform::Utf8ToUnicode(Setting("KELMORA_PROBE_LAUNCHER")));
  Log(started ? "launcher-started" : "launcher-not-started");
}

}  // namespace

int main() {
  std::string folder = platform::NativePath(platform::TempFolderPath()) + "kelmora";
  Log("started cwd=" + std::filesystem::current_path().string() + " folder=" + FolderState(folder));
  std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(Setting("KELMORA_PROBE_DELAY_MS").c_str())));
  std::string answer = Setting("KELMORA_PROBE_ANSWER");
  if (answer == "none") {
    std::filesystem::remove_all(folder);
    Log("removed");
  } else if (answer == "update") {
    std::filesystem::create_directory(folder + "/update");
    Log("announced");
    if (!Setting("KELMORA_PROBE_INSTALL").empty()) Install(folder);
  }
  return 0;
}
