/*
 * Implements the tests' system helpers for POSIX with std::filesystem, ownership calls and a
 * forked child. What needs a second user depends on the effective user: as root the helpers use id
 * 65534, otherwise ownership stays as it is and findings run as the current user. TestProcess only
 * forwards to the ChildProcess it owns.
 */
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "ChildProcess.h"
#include "ForkedChild.h"
#include "TestSystem.h"

namespace fs = std::filesystem;

std::shared_ptr<void> HoldOpenAsASpreadsheetDoes(const std::string&) { return nullptr; }

bool MakeFileLink(const std::string& link, const std::string& target) {
  std::error_code error;
  fs::create_symlink(target, link, error);
  return !error;
}

bool MakeFolderLink(const std::string& link, const std::string& target) {
  std::error_code error;
  fs::create_directory_symlink(target, link, error);
  return !error;
}

// Setting permissions on an existing folder bypasses the umask, which would have cut a mode given
// at creation.
void OpenToOthers(const std::string& folder) { fs::permissions(folder, fs::perms::all); }

std::string NoOtherUser() { return ::geteuid() == 0 ? "" : "only root can make entries as another user"; }

void GiveToOrdinaryUser(const std::string& path) {
  // lchown changes a symbolic link itself, not its target. The id must match the one RunInChild
  // drops to.
  if (::geteuid() == 0) static_cast<void>(::lchown(path.c_str(), 65534, 65534));
}

std::string AsOrdinaryUser(const std::string& folder, const std::function<std::string()>& findings) {
  // Asks for the unprivileged user and the handover of folder; -1 leaves the file size unlimited.
  return RunInChild({true, folder, -1}, findings);
}

struct TestProcess::Running {
  ChildProcess child;
};

TestProcess::TestProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::optional<StandardStreams>& streams)
    : running_(new Running{ChildProcess(program.string(), {}, arguments, streams ? streams->output : "",
                                        streams ? streams->input : "")}) {}

TestProcess::~TestProcess() = default;

void TestProcess::Kill() { running_->child.Kill(SIGKILL); }

std::optional<int> TestProcess::Wait(std::chrono::milliseconds timeout) { return running_->child.Wait(timeout); }
