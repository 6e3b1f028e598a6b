/*
 * Builds a private copy of the installed programs and steers the checker through files and
 * environment variables. The plan file carries answers to the checker and the log file carries its
 * actions back, both beside the program folder so that they don't show up in its snapshots.
 * Started programs share one temporary folder, which GuardFree also uses to test the guard from
 * within the test process.
 */
#include "ProgramFolder.h"

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/SingleInstance.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScopedEnvironment.h"

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() {
  fs::create_directories(Program() + "/sub_program");
  fs::create_directories(Program() + "/data");
  fs::create_directory(Temp());
  // The XDG rules require a runtime directory that only its owner can access, mode 0700, whatever
  // the umask gave it.
  fs::permissions(Temp(), fs::perms::owner_all);
  fs::copy_file(KELMORA_PROGRAM, Program() + "/Kelmora");
  fs::copy_file(KELMORA_LAUNCHER, Program() + "/launcher");
  fs::copy_file(KELMORA_CHECKER, Program() + "/sub_program/updprobe");
  fs::copy_file(KELMORA_ABOUT_FILE, Program() + "/data/about.dat");
  WriteBytes(Program() + "/data/KEN_ALL.CSV",
             NationalFile({{u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
                           {u"1000005", u"東京都", u"千代田区", u"丸の内"}}));
}

void ProgramFolder::PlanChecker(const std::vector<std::string>& answers) const {
  std::string plan;
  for (const std::string& answer : answers) plan += answer + "\n";
  WriteBytes(scratch_ / "plan", plan);
}

std::vector<std::string> ProgramFolder::CheckerLog() const {
  std::vector<std::string> lines;
  // Before the checker's first run there is no log; the stream then fails to open and the loop
  // adds nothing.
  std::ifstream in(scratch_ / "log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ProgramFolder::SetCheckerPresent(bool present) const {
  std::string checker = Program() + "/sub_program/updprobe", away = scratch_ / "updprobe";
  // The rename throws if its source is missing, so calls must alternate, beginning with false.
  fs::rename(present ? away : checker, present ? checker : away);
}

bool ProgramFolder::GuardFree() const {
  ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", Temp());
  // The guard taken here is a temporary that ends with this statement, so a successful test does
  // not keep it.
  return static_cast<bool>(platform::SingleInstanceGuard::Take("Kelmora"));
}

bool ProgramFolder::SignalChecker(int signal) const {
  std::string checker = Program() + "/sub_program/updprobe";
  bool found = false;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::error_code error;
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process that has ended or may not be inspected yields an empty path, which never matches.
    // Comparing the full path spares checkers of other program folders.
    if (fs::read_symlink(entry.path() / "exe", error) != checker) continue;
    // kill stands before found so that it still runs for further matches after the first success.
    found = ::kill(std::stoi(name), signal) == 0 || found;
  }
  return found;
}

ChildProcess::Environment ProgramFolder::Environment() const {
  ChildProcess::Environment environment{{"XDG_RUNTIME_DIR", Temp()},
                                        {"KELMORA_PROBE_PLAN", scratch_ / "plan"},
                                        {"KELMORA_PROBE_LOG", scratch_ / "log"},
                                        {"KELMORA_PROBE_INSTALL", std::nullopt},
                                        {"KELMORA_PROBE_LAUNCHER", Program() + "/launcher"}};
  // Read anew at each start, so InstallAfterUpdate affects only programs started after it.
  if (install_) environment["KELMORA_PROBE_INSTALL"] = Program();
  return environment;
}

std::unique_ptr<ChildProcess> ProgramFolder::StartKelmora() const {
  return std::make_unique<ChildProcess>(Program() + "/Kelmora", Environment());
}

std::unique_ptr<ChildProcess> ProgramFolder::StartLauncher() const {
  return std::make_unique<ChildProcess>(Program() + "/launcher", Environment());
}
