// A stand-in for the update checker, steered by its environment, which it inherits from the
// Kelmora that starts it:
//   KELMORA_PROBE_PLAN      file of answers, one line per start, "ANSWER DELAY_MS"; each start
//                           takes the first line and leaves the rest. ANSWER "none": remove the
//                           handshake folder; "update": create update in it; anything else
//                           (also no line left): leave the folder as it is
//   KELMORA_PROBE_INSTALL   after "update": once the old Kelmora has ended, write this folder as
//                           my_app_save_path.dat and start KELMORA_PROBE_LAUNCHER
//   KELMORA_PROBE_LOG       file to which it appends one line per thing it did
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Process.h"
#include "platform/ProgramNames.h"
#include "platform/RuntimeFolder.h"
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

std::string FolderState(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return "missing";
  return std::filesystem::is_empty(folder, ignored) ? "empty" : "not-empty";
}

// The old Kelmora has ended when its single-instance guard can be had.
bool AwaitEndOfKelmora() {
  for (int attempt = 0; attempt < 1500; ++attempt) {
    if (platform::SingleInstanceGuard::Take(platform::kGuardName)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void Install(const std::filesystem::path& folder) {
  if (!AwaitEndOfKelmora()) {
    Log("kelmora-still-running");
    return;
  }
  std::ofstream(folder / platform::kPathFileName, std::ios::binary) << Setting("KELMORA_PROBE_INSTALL") << "\r\n";
  bool started = static_cast<bool>(platform::StartProgram(platform::Utf8ToUnicode(Setting("KELMORA_PROBE_LAUNCHER"))));
  Log(started ? "launcher-started" : "launcher-not-started");
}

struct Answer {
  std::string what;
  int delayMs = 0;
};

Answer TakeAnswer() {
  std::string plan = Setting("KELMORA_PROBE_PLAN");
  std::ifstream in(plan);
  Answer answer;
  std::string rest, line;
  in >> answer.what >> answer.delayMs;
  std::getline(in, line);
  while (std::getline(in, line)) rest += line + "\n";
  in.close();
  if (!plan.empty()) std::ofstream(plan, std::ios::trunc) << rest;
  return answer;
}

}  // namespace

int main() {
  platform::Result<std::filesystem::path> handshake = platform::HandshakeFolderPath();
  std::filesystem::path folder = handshake ? *handshake : std::filesystem::path();
  Log("started cwd=" + std::filesystem::current_path().string() + " folder=" + FolderState(folder));
  Answer answer = TakeAnswer();
  std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
  if (answer.what == "none") {
    std::filesystem::remove_all(folder);
    Log("removed");
  } else if (answer.what == "update") {
    std::filesystem::create_directory(folder / platform::kUpdateAnnouncementName);
    Log("announced");
    if (!Setting("KELMORA_PROBE_INSTALL").empty()) Install(folder);
  }
  return 0;
}
