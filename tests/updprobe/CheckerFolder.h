// A program folder for the real checker, in a scratch folder: sub_program/updprobe, the bundled
// national data, and Kelmora and launcher: the real programs, or two scripts that only log that
// they were started. Beside it the user's temporary folder (the guard, the handshake folder) and
// cache folder. With the scripts the checker runs without a display, so it shows no window.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TreeSnapshot.h"

class CheckerFolder {
 public:
  enum class Programs { Logged, Real };
  // programName names the program folder, which may hold any character a folder name can.
  explicit CheckerFolder(Programs programs = Programs::Logged, std::string programName = "program");

  std::string Root() const { return scratch_.Path(); }
  std::string Program() const { return scratch_ / programName_; }
  std::string Data() const { return Program() + "/data"; }
  std::string Temp() const { return scratch_ / "temp"; }
  std::string Cache() const { return cacheFolder_.empty() ? scratch_ / "cache" : cacheFolder_; }
  std::string Handshake() const { return Temp() + "/kelmora"; }
  std::string StateFile() const { return Cache() + "/kelmora/updprobe.state"; }
  // The entries of a folder, by name, sorted.
  static std::vector<std::string> Entries(const std::string& folder);

  // What Kelmora does before it starts the checker.
  void CreateHandshake() const;
  // The programs the checker started, one line each ("launcher" or "Kelmora").
  std::vector<std::string> Started() const;

  ChildProcess::Environment Environment(const std::string& url) const;
  // Starts the checker with the source url and these arguments; its output goes to Output().
  std::unique_ptr<ChildProcess> Start(const std::string& url, const std::vector<std::string>& arguments = {}) const;
  // Starts it under strace with traceOptions, which pick system calls by path and delay them or
  // send a signal there (a kill at one exact step); its output goes to the file output.
  std::unique_ptr<ChildProcess> StartTraced(const std::vector<std::string>& traceOptions, const std::string& url,
                                            const std::vector<std::string>& arguments, const std::string& output) const;
  // Runs it to its end and returns its exit code.
  int Run(const std::string& url, const std::vector<std::string>& arguments = {}) const;
  // A system-wide install: as an unprivileged user (nobody, when the tests run as root) for whom
  // data/ is read-only, two starts of the checker, each with its handshake folder; their exit
  // codes, as "FIRST SECOND".
  std::string RunTwoStartsWithReadOnlyData(const std::string& url) const;
  std::string Output() const { return ReadBytes(scratch_ / "output"); }
  // Starts the real Kelmora on the display, its checker asking url.
  std::unique_ptr<ChildProcess> StartKelmora(const std::string& url) const;
  // True once no Kelmora of this temporary folder runs any more.
  bool GuardFree() const;

  // The runs from now on as from another session of the same user, with the runtime folder
  // folder (their guards and handshake folder there) in place of Temp().
  void UseRuntimeFolder(const std::string& folder) { runtimeFolder_ = folder; }
  // The runs from now on with the cache folder of another program folder's (the same user's).
  void UseCacheFolder(const std::string& folder) { cacheFolder_ = folder; }

  // The business file's source for the runs from now on; without one they check no business file.
  void UseBusinessSource(const std::string& url) { businessUrl_ = url; }
  // Puts the bundled business file in data/.
  void InstallBundledBusinessFile() const;

  // Makes the next run ask the source again, as a day later.
  void ForgetLastCheck() const;
  // Replaces the networking part, sub_program/updprobe-fetch, with a script that logs its start
  // in Started() as "updprobe-fetch" and its arguments.
  void LogNetworkingPart() const;

  TreeSnapshot DataSnapshot() const { return SnapshotTree(Data()); }

 private:
  ScratchFolder scratch_;
  Programs programs_;
  std::string programName_;
  std::string businessUrl_;
  std::string runtimeFolder_;
  std::string cacheFolder_;
};
