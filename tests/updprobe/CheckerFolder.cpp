/*
 * Builds a disposable install around copies of the built checker binaries, runs them as child
 * processes and hands back what they left behind. The constructor lays out the folders once. After
 * that, Start and StartTraced both take their variables from Environment, so the url and folder
 * overrides set on the object apply to the next run, not to one already going. Runs share the
 * state on disk: the cache, the data folder and the log that Started reads.
 */
#include "CheckerFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/SingleInstance.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScopedEnvironment.h"

namespace fs = std::filesystem;

namespace {

// Appending keeps one line per start, in order, even when several scripts share the log. The
// quotes let the log's path hold spaces.
void WriteLogScript(const std::string& path, const std::string& name, const std::string& log) {
  WriteBytes(path, "#!/bin/sh\necho " + name + " >> '" + log + "'\n");
  fs::permissions(path, fs::perms::owner_all);
}

}  // namespace

CheckerFolder::CheckerFolder(Programs programs, std::string programName)
    : programs_(programs), programName_(std::move(programName)) {
  fs::create_directories(Program() + "/sub_program");
  fs::create_directories(Data());
  fs::create_directory(Temp());
  // The runtime folder must belong to its user alone, as XDG_RUNTIME_DIR requires.
  fs::permissions(Temp(), fs::perms::owner_all);
  fs::create_directory(Cache());
  fs::copy_file(KELMORA_UPDPROBE, Program() + "/sub_program/updprobe");
  fs::copy_file(KELMORA_UPDPROBE_FETCH, Program() + "/sub_program/updprobe-fetch");
  fs::copy_file(KELMORA_NATIONAL_FILE, Data() + "/KEN_ALL.CSV");
  fs::copy_file(KELMORA_ABOUT_FILE, Data() + "/about.dat");
  if (programs == Programs::Real) {
    fs::copy_file(KELMORA_PROGRAM, Program() + "/Kelmora");
    fs::copy_file(KELMORA_LAUNCHER, Program() + "/launcher");
  } else {
    WriteLogScript(Program() + "/launcher", "launcher", scratch_ / "started");
    WriteLogScript(Program() + "/Kelmora", "Kelmora", scratch_ / "started");
  }
}

void CheckerFolder::InstallBundledBusinessFile() const {
  // copy_file throws when the target exists, so call this once per folder.
  fs::copy_file(kBundledBusinessFile, Data() + "/JIGYOSYO.CSV");
}

void CheckerFolder::CreateHandshake() const { fs::create_directory(Handshake()); }

std::vector<std::string> CheckerFolder::Started() const {
  std::vector<std::string> lines;
  // The log exists only after a script has run; until then the stream fails to open and the list
  // is empty.
  std::ifstream in(scratch_ / "started");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ChildProcess::Environment CheckerFolder::Environment(const std::string& url) const {
  ChildProcess::Environment environment{
      {"XDG_RUNTIME_DIR", runtimeFolder_.empty() ? Temp() : runtimeFolder_},
      {"XDG_CACHE_HOME", Cache()},
      {"KELMORA_UPDATE_URL", url},
      {"KELMORA_BUSINESS_URL", businessUrl_.empty() ? std::nullopt : std::optional(businessUrl_)},
      {"DISPLAY", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
      {"QT_QPA_PLATFORM", std::nullopt},
      {"http_proxy", std::nullopt},
      {"https_proxy", std::nullopt},
      {"HTTP_PROXY", std::nullopt},
      {"HTTPS_PROXY", std::nullopt},
      {"all_proxy", std::nullopt}};
  // Without this entry the real programs inherit the tests' own DISPLAY and can show windows.
  if (programs_ == Programs::Real) environment.erase("DISPLAY");
  return environment;
}

std::unique_ptr<ChildProcess> CheckerFolder::StartKelmora(const std::string& url) const {
  return std::make_unique<ChildProcess>(Program() + "/Kelmora", Environment(url));
}

// Takes the guard in the test process itself, hence the changed variable. The result is a
// temporary that ends with the return statement, so the guard is not kept. It looks in Temp() even
// after UseRuntimeFolder.
bool CheckerFolder::GuardFree() const {
  ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", Temp());
  return static_cast<bool>(platform::SingleInstanceGuard::Take("Kelmora"));
}

// Each start names the same output file, so runs that overlap need StartTraced with a file of
// their own.
std::unique_ptr<ChildProcess> CheckerFolder::Start(const std::string& url,
                                                   const std::vector<std::string>& arguments) const {
  return std::make_unique<ChildProcess>(Program() + "/sub_program/updprobe", Environment(url), arguments,
                                        scratch_ / "output");
}

std::unique_ptr<ChildProcess> CheckerFolder::StartTraced(const std::vector<std::string>& traceOptions,
                                                         const std::string& url,
                                                         const std::vector<std::string>& arguments,
                                                         const std::string& output) const {
  // strace's own log goes to a separate file, which keeps it out of the checker's output and lets
  // a test poll it. Options must come before the program's path, since strace passes on whatever
  // follows it.
  std::vector<std::string> command{"-f", "-qq", "-o", output + ".trace"};
  command.insert(command.end(), traceOptions.begin(), traceOptions.end());
  command.push_back(Program() + "/sub_program/updprobe");
  command.insert(command.end(), arguments.begin(), arguments.end());
  // LeakSanitizer cannot run under ptrace: in a sanitizer build the traced checker would end with
  // its fatal error in place of its own exit code.
  ChildProcess::Environment environment = Environment(url);
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  // Appended last, so it overrides an earlier detect_leaks while the caller's other options stay.
  environment["ASAN_OPTIONS"] = std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0";
  return std::make_unique<ChildProcess>("/usr/bin/strace", environment, command, output);
}

std::vector<std::string> CheckerFolder::Entries(const std::string& folder) {
  std::vector<std::string> names;
  // With the error code, a folder that is missing gives an empty list instead of an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

int CheckerFolder::Run(const std::string& url, const std::vector<std::string>& arguments) const {
  std::optional<int> code = Start(url, arguments)->Wait(std::chrono::seconds(60));
  // -1 means the checker had not ended within 60 seconds.
  return code ? *code : -1;
}

std::string CheckerFolder::RunTwoStartsWithReadOnlyData(const std::string& url) const {
  return RunInChild({true, Root(), -1}, [&] {
    fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    CreateHandshake();
    std::string first = std::to_string(Run(url));
    // A finished start-up check removes the handshake folder, so the second start needs a new one.
    CreateHandshake();
    return first + " " + std::to_string(Run(url));
  });
}

void CheckerFolder::LogNetworkingPart() const {
  std::string script = Program() + "/sub_program/updprobe-fetch";
  fs::remove(script);
  // Called with a and b, the script logs "updprobe-fetch a b"; it then exits with 0, having
  // fetched nothing.
  WriteBytes(script, "#!/bin/sh\necho updprobe-fetch \"$@\" >> '" + (scratch_ / "started") + "'\n");
  fs::permissions(script, fs::perms::owner_all);
}

void CheckerFolder::ForgetLastCheck() const {
  std::string state = ReadBytes(StateFile());
  // Turns "checked=1796050800" into "checked=0" and leaves the other entries, such as the etags,
  // as they were.
  WriteBytes(StateFile(), std::regex_replace(state, std::regex("checked=[0-9]+"), "checked=0"));
}
