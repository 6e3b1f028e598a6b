#include "Handshake.h"

#include <chrono>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace app {
namespace {

const std::u16string kChecker =
    u"sub_program" + std::u16string(1, platform::kPathDelimiter) + u"updprobe" + platform::kProgramSuffix;

class WindowlessHost : public HandshakeHost {
 public:
  void ProcessMessages(const std::filesystem::path&) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  void BringToFront() override {}
};

WindowlessHost windowless;
HandshakeHost* current = &windowless;

std::filesystem::path HandshakeFolder(const std::filesystem::path& temp) { return temp / "kelmora"; }

// Waits while the handshake folder exists; true when the checker announced an update.
bool AwaitChecker(const std::filesystem::path& folder) {
  std::filesystem::path announcement = folder / "update";
  while (platform::IsFolder(folder)) {
    if (platform::IsFolder(announcement)) return true;
    current->ProcessMessages(folder);
  }
  return false;
}

}  // namespace

void SetHandshakeHost(HandshakeHost* host) { current = host ? host : &windowless; }

bool StartupHandshake() {
  std::filesystem::path temp = platform::TempFolderPath();
  if (temp.empty()) return true;
  std::filesystem::path folder = HandshakeFolder(temp);
  if (platform::IsFolder(folder)) {
    platform::DeleteFolderTree(folder);
    return true;
  }
  // A folder created for a checker that then did not start stays: the next start deletes it.
  if (!platform::CreateFolder(folder) || !platform::StartProgram(kChecker)) return true;
  if (AwaitChecker(folder)) return false;
  current->BringToFront();
  return true;
}

MenuCheck CheckForUpdate() {
  std::filesystem::path temp = platform::TempFolderPath();
  if (temp.empty()) return MenuCheck::Failed;
  std::filesystem::path folder = HandshakeFolder(temp);
  if (platform::IsFolder(folder) && !platform::DeleteFolderTree(folder)) return MenuCheck::Failed;
  if (!platform::CreateFolder(folder) || !platform::StartProgram(kChecker)) return MenuCheck::Failed;
  return AwaitChecker(folder) ? MenuCheck::Update : MenuCheck::NoUpdate;
}

}  // namespace app
