#include "Handshake.h"

#include <chrono>
#include <memory>
#include <optional>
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
  bool EndRequested() override { return false; }
};

WindowlessHost windowless;
HandshakeHost* current = &windowless;

enum class Answer { NoUpdate, Update, Ending };

// Starts the checker for the handshake folder just created and waits while the folder exists.
// The folder stays when the checker does not start: the next start deletes it.
std::optional<Answer> RunChecker(const fs::path& folder) {
  platform::Result<std::unique_ptr<platform::StartedProgram>> started = platform::StartWatchedProgram(CheckerPath());
  if (!started) return std::nullopt;
  platform::StartedProgram& checker = **started;
  fs::path announcement = folder / platform::kUpdateAnnouncementName;
  for (;;) {
    // Asked first: whatever the checker did before it ended is then seen below.
    bool ended = checker.HasEnded();
    if (!platform::IsFolder(folder)) return Answer::NoUpdate;
    if (platform::IsFolder(announcement)) return Answer::Update;
    if (ended) {
      // One that cannot be deleted now is deleted by the next start.
      static_cast<void>(platform::DeleteFolderTree(folder));
      return Answer::NoUpdate;
    }
    if (current->EndRequested()) return Answer::Ending;
    current->ProcessMessages(folder);
  }
}

}  // namespace

void SetHandshakeHost(HandshakeHost* host) { current = host ? host : &windowless; }

bool StartupHandshake() {
  platform::Result<fs::path> folder = platform::HandshakeFolderPath();
  if (!folder) return true;
  if (platform::IsFolder(*folder)) {
    // A folder that cannot be deleted now is tried again at the next start; this one skips its check.
    static_cast<void>(platform::DeleteFolderTree(*folder));
    return true;
  }
  if (!platform::CreateFolder(*folder)) return true;
  std::optional<Answer> answer = RunChecker(*folder);
  if (!answer) return true;
  if (*answer != Answer::NoUpdate) return false;
  current->BringToFront();
  return true;
}

MenuCheck CheckForUpdate() {
  platform::Result<fs::path> folder = platform::HandshakeFolderPath();
  if (!folder) return MenuCheck::Failed;
  if (platform::IsFolder(*folder) && !platform::DeleteFolderTree(*folder)) return MenuCheck::Failed;
  if (!platform::CreateFolder(*folder)) return MenuCheck::Failed;
  std::optional<Answer> answer = RunChecker(*folder);
  if (!answer) return MenuCheck::Failed;
  return *answer == Answer::Update ? MenuCheck::Update : MenuCheck::NoUpdate;
}

}  // namespace app
