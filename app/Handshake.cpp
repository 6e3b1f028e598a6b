#include "Handshake.h"

#include <chrono>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/ProgramNames.h"
#include "platform/RuntimeFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::u16string CheckerPath() { return std::u16string(platform::kCheckerPath) + platform::kProgramSuffix; }

class WindowlessHost : public HandshakeHost {
 public:
  void ProcessMessages(const fs::path&) override { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
  void BringToFront() override {}
};

WindowlessHost windowless;
HandshakeHost* current = &windowless;

// Waits while the handshake folder exists; true when the checker announced an update.
bool AwaitChecker(const fs::path& folder) {
  fs::path announcement = folder / platform::kUpdateAnnouncementName;
  while (platform::IsFolder(folder)) {
    if (platform::IsFolder(announcement)) return true;
    current->ProcessMessages(folder);
  }
  return false;
}

}  // namespace

void SetHandshakeHost(HandshakeHost* host) { current = host ? host : &windowless; }

bool StartupHandshake() {
  fs::path folder = platform::HandshakeFolderPath();
  if (folder.empty()) return true;
  if (platform::IsFolder(folder)) {
    // A folder that cannot be deleted now is tried again at the next start; this one skips its check.
    static_cast<void>(platform::DeleteFolderTree(folder));
    return true;
  }
  // A folder created for a checker that then did not start stays: the next start deletes it.
  if (!platform::CreateFolder(folder) || !platform::StartProgram(CheckerPath())) return true;
  if (AwaitChecker(folder)) return false;
  current->BringToFront();
  return true;
}

MenuCheck CheckForUpdate() {
  fs::path folder = platform::HandshakeFolderPath();
  if (folder.empty()) return MenuCheck::Failed;
  if (platform::IsFolder(folder) && !platform::DeleteFolderTree(folder)) return MenuCheck::Failed;
  if (!platform::CreateFolder(folder) || !platform::StartProgram(CheckerPath())) return MenuCheck::Failed;
  return AwaitChecker(folder) ? MenuCheck::Update : MenuCheck::NoUpdate;
}

}  // namespace app
