// What the platform's contract tests need of the system beyond the layer itself, for both back
// ends: links, a folder opened to others, another user. A call returns false where the system
// at hand cannot do it, and the test then skips with the reason.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Wine 8 makes no symbolic links or junctions: CreateSymbolicLinkW reports success and creates
// nothing.
inline constexpr const char* kNoLinks = "this system makes no links (Wine 8); Windows itself runs these cases";

// A symbolic link at link to the file or folder target; true when it leads there.
bool MakeFileLink(const std::string& link, const std::string& target);
// A link to a folder: a symbolic link on Linux, a junction on Windows (or a folder's symbolic link
// where the system makes no junctions); true when it leads there.
bool MakeFolderLink(const std::string& link, const std::string& target);

// Keeps the file open as a spreadsheet does while it shows it, until the holder goes: on Windows
// without letting anyone delete it or rename over it, so that such a rename fails. POSIX
// systems rename over an open file all the same: there it returns nullptr.
std::shared_ptr<void> HoldOpenAsASpreadsheetDoes(const std::string& path);

// Lets everyone create, change and delete anything in the folder (mode 0777 on Linux, full
// access for Everyone on Windows).
void OpenToOthers(const std::string& folder);

// Why the tests have no second user here, or empty when they have: on Linux when they run as
// root, since AsOrdinaryUser then runs its findings as nobody, and what the test itself makes
// belongs to another user.
std::string NoOtherUser();
// Gives the entry to the user AsOrdinaryUser runs as (nobody, when the tests run as root).
void GiveToOrdinaryUser(const std::string& path);

// Runs findings as an ordinary user, working in folder: on Linux in a forked child that drops to
// nobody when the tests run as root (folder is handed over first); on Windows in this process.
std::string AsOrdinaryUser(const std::string& folder, const std::function<std::string()>& findings);

// Files for the standard streams of a TestProcess, as UTF-8 paths: input is read as standard
// input (empty: the tests' own on Linux, the empty device on Windows); output, created or emptied
// first, takes standard output and standard error.
struct StandardStreams {
  std::string input;
  std::string output;
};

// A program of the tests' own, run as a process with the tests' environment; killed at the end
// if it still runs. It gets each argument (UTF-8 text) whole, also one with spaces, quotes or
// trailing backslashes; its standard streams are the tests' own unless streams names files.
class TestProcess {
 public:
  TestProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const std::optional<StandardStreams>& streams = std::nullopt);
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;
  ~TestProcess();

  // Ends it at once, as kill -9 or the task manager does.
  void Kill();
  // Its exit code once it has ended, or nullopt after timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};
