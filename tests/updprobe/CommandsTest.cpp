// updprobe --install and --status, as people and scripts use them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "CheckerFolder.h"
#include "LocalServer.h"
#include "Zips.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kNoSource[] = "http://127.0.0.1:9/unused";
constexpr std::time_t kJanuary1980 = 315532800;

// The bundled file without Okinawa's rows: every row well formed, but a prefecture missing.
std::string WithoutOkinawa() {
  std::string bytes = BundledNationalFile(), kept;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start) + 1;
    if (bytes.compare(start, 2, "47") != 0) kept.append(bytes, start, end - start);
    start = end;
  }
  return kept;
}

// An --install under strace that waits 3 s where it first tests that data/ can be written: after
// its checks, before it reads the file it checked to install it.
std::unique_ptr<ChildProcess> StartPausedInstall(const CheckerFolder& folder, const std::string& zip,
                                                 const std::string& output) {
  auto install =
      folder.StartTraced({"-e", "signal=none", "-e", "trace=openat", "-P", folder.Data() + "/.updprobe-write-test",
                          "-e", "inject=openat:delay_enter=3000000"},
                         kNoSource, {"--install", zip}, output);
  EXPECT_TRUE(Eventually([&] {
    return Exists(output + ".trace") && ReadBytes(output + ".trace").find(".updprobe-write-test") != std::string::npos;
  }));
  return install;
}

// National files are compared whole with == : a failed EXPECT_EQ of two such strings makes
// gtest build a diff of many gigabytes.
TEST(InstallCommand, InstallsWhatPassesAndRefusesTheRest) {
  struct Case {
    std::string name;
    std::function<std::string(const CheckerFolder&)> file;  // makes the file; returns its path
    int exitCode;
    std::string output;  // a part of what it says
    bool installed;
  };
  const Case cases[] = {
      {"the publisher's zip",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
         return f.Root() + "/ken_all.zip";
       },
       0, "郵便番号データを2026年12月版に更新しました（124495 件）", true},
      {"the national file itself",
       [](const CheckerFolder& f) {
         WriteBytes(f.Root() + "/KEN_ALL.CSV", ChangedNationalFile());
         fs::last_write_time(f.Root() + "/KEN_ALL.CSV",
                             std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(kDecember2026)));
         return f.Root() + "/KEN_ALL.CSV";
       },
       0, "2026年12月版に更新しました", true},
      {"the file an earlier check extracted into the cache",
       [](const CheckerFolder& f) {
         std::filesystem::create_directories(f.Cache() + "/kelmora");
         WriteBytes(f.Cache() + "/kelmora/KEN_ALL.CSV", ChangedNationalFile());
         return f.Cache() + "/kelmora/KEN_ALL.CSV";
       },
       0, "に更新しました", true},
      {"a zip entry stamped 1980 (a zip tool's empty stamp): the month of the download",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kJanuary1980}});
         fs::last_write_time(f.Root() + "/ken_all.zip",
                             std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(kDecember2026)));
         return f.Root() + "/ken_all.zip";
       },
       0, "郵便番号データを2026年12月版に更新しました", true},
      {"the same data",
       [](const CheckerFolder& f) {
         WriteBytes(f.Root() + "/KEN_ALL.CSV", BundledNationalFile());
         return f.Root() + "/KEN_ALL.CSV";
       },
       0, "同じデータが既に入っています", false},
      {"data that fails the checks",
       [](const CheckerFolder& f) {
         WriteBytes(f.Root() + "/KEN_ALL.CSV", NationalFile({{u"0600000", u"北海道", u"札幌市中央区", u"北一条"}}));
         return f.Root() + "/KEN_ALL.CSV";
       },
       3, "新しいデータに47都道府県がそろっていません", false},
      {"a zip without the national file",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/other.zip", {{"readme.txt", "no postal data here", kDecember2026}});
         return f.Root() + "/other.zip";
       },
       2, "zip ファイルに KEN_ALL.CSV がありません", false},
      {"a file that is not there", [](const CheckerFolder& f) { return f.Root() + "/missing.zip"; }, 2, "がありません",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerFolder folder;
    TreeSnapshot before = folder.DataSnapshot();
    EXPECT_EQ(folder.Run(kNoSource, {"--install", c.file(folder)}), c.exitCode);
    EXPECT_NE(folder.Output().find(c.output), std::string::npos) << folder.Output();
    if (c.installed) {
      EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
      EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV.previous") == BundledNationalFile()) << "the kept file";
    } else {
      EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
    }
  }
}

TEST(InstallCommand, IsRefusedWhileKelmoraRuns) {
  CheckerFolder folder;
  WriteZip(folder.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
  TreeSnapshot before = folder.DataSnapshot();
  ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", folder.Temp());
  platform::Result<platform::SingleInstanceGuard> kelmora = platform::SingleInstanceGuard::Take("Kelmora");
  ASSERT_TRUE(kelmora) << platform::UnicodeToUtf8(kelmora.Reason());
  EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/ken_all.zip"}), 5);
  EXPECT_NE(folder.Output().find("「Kelmora」が起動しています"), std::string::npos) << folder.Output();
  EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
}

// A second checker while an --install is between its checks and its install: a second
// --install, or Kelmora's check at start-up, each of data that fails the checks. The second is
// told that another run is at work (the start-up check just lets Kelmora go on), and what the
// first checked is what it installs.
TEST(InstallCommand, TwoAtOnceNeverInstallWhatFailedTheChecks) {
  struct SecondCase {
    std::string name;
    bool startUp;
  };
  for (const SecondCase& c : {SecondCase{"a second --install", false}, SecondCase{"the check at start-up", true}}) {
    SCOPED_TRACE(c.name);
    CheckerFolder folder;
    LocalServer server;
    WriteZip(folder.Root() + "/good.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
    WriteZip(server.Root() + "/bad.zip", {{"KEN_ALL.CSV", WithoutOkinawa(), kDecember2026}});
    std::string firstOutput = folder.Root() + "/first-output";
    auto first = StartPausedInstall(folder, folder.Root() + "/good.zip", firstOutput);

    if (c.startUp) {
      folder.CreateHandshake();
      EXPECT_EQ(folder.Run(server.Url("/zip/bad.zip")), 5) << folder.Output();
      EXPECT_FALSE(Exists(folder.Handshake()));
    } else {
      EXPECT_EQ(folder.Run(kNoSource, {"--install", server.Root() + "/bad.zip"}), 5) << folder.Output();
      EXPECT_NE(folder.Output().find("ほかの updprobe"), std::string::npos) << folder.Output();
    }
    EXPECT_EQ(first->Wait(60s), 0) << ReadBytes(firstOutput);
    EXPECT_NE(ReadBytes(firstOutput).find("（124495 件）"), std::string::npos) << ReadBytes(firstOutput);
    EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
  }
}

// Another session of the same user (cron beside the desktop, su, sudo -u) has a runtime folder
// of its own, and so guards of its own: the checker's lock in the cache folder and the lock on
// data/ hold all the same. A second --install is refused while the first is at work, and an
// --install while a kelmora-query of the other session reads the data.
TEST(InstallCommand, AnotherSessionOfTheUserIsSeenWhateverItsRuntimeFolder) {
  CheckerFolder folder;
  WriteZip(folder.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
  std::string otherSession = folder.Root() + "/other-session";
  fs::create_directory(otherSession);
  fs::permissions(otherSession, fs::perms::owner_all);
  {
    SCOPED_TRACE("a second --install");
    std::string firstOutput = folder.Root() + "/first-output";
    auto first = StartPausedInstall(folder, folder.Root() + "/ken_all.zip", firstOutput);
    folder.UseRuntimeFolder(otherSession);
    EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/ken_all.zip"}), 5) << folder.Output();
    EXPECT_NE(folder.Output().find("ほかの updprobe"), std::string::npos) << folder.Output();
    folder.UseRuntimeFolder({});
    EXPECT_EQ(first->Wait(60s), 0) << ReadBytes(firstOutput);
  }
  {
    SCOPED_TRACE("a reader of the data");
    std::string commands = folder.Root() + "/commands", answers = folder.Root() + "/answers";
    // Its commands come through a pipe that stays open, so that it reads the data and waits.
    ASSERT_EQ(::mkfifo(commands.c_str(), 0600), 0);
    int writeEnd = ::open(commands.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writeEnd, 0);
    fs::create_directories(folder.Root() + "/query-temp");
    ChildProcess reader(KELMORA_QUERY, {{"XDG_RUNTIME_DIR", otherSession}, {"TMPDIR", folder.Root() + "/query-temp"}},
                        {folder.Program()}, answers, commands);
    ASSERT_TRUE(Eventually([&] { return !ReadBytes(answers).empty(); })) << "the store is read";
    TreeSnapshot before = folder.DataSnapshot();
    EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/ken_all.zip"}), 0) << "the same data";
    std::string changed = ChangedNationalFile();
    changed.replace(changed.find(Ansi(kNewTownArea)), Ansi(kNewTownArea).size(), Ansi(u"新北三条西"));
    WriteZip(folder.Root() + "/newer.zip", {{"KEN_ALL.CSV", changed, kDecember2026}});
    EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/newer.zip"}), 5) << folder.Output();
    EXPECT_NE(folder.Output().find("「Kelmora」が起動しています"), std::string::npos) << folder.Output();
    EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
    ::close(writeEnd);
    EXPECT_EQ(reader.Wait(60s), 0);
    EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/newer.zip"}), 0) << folder.Output();
  }
}

// A request to end --install (TERM, INT or HUP), before anything is written to data/ or between
// its renames, ends it with the no-update code and data/ as it was.
TEST(InstallCommand, ARequestToEndLeavesTheDataWhole) {
  struct Step {
    std::string name;
    std::vector<std::string> trace;  // the path's place holds the file's name in data/
  };
  const Step steps[] = {
      {"before anything is written",
       {"-e", "trace=openat", "-P", ".updprobe-write-test", "-e", "inject=openat:signal="}},
      {"at the national file's rename",
       {"-e", "trace=rename,renameat,renameat2", "-P", "KEN_ALL.CSV.new", "-e",
        "inject=rename,renameat,renameat2:signal="}},
  };
  for (const Step& step : steps) {
    for (const char* signal : {"TERM", "INT", "HUP"}) {
      SCOPED_TRACE(step.name + ", " + signal);
      CheckerFolder folder;
      WriteZip(folder.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
      TreeSnapshot before = folder.DataSnapshot();
      std::vector<std::string> trace = step.trace;
      trace[3] = folder.Data() + "/" + trace[3];
      trace[5] += signal;
      trace.insert(trace.begin(), {"-e", "signal=none"});
      std::string output = folder.Root() + "/output";
      auto install = folder.StartTraced(trace, kNoSource, {"--install", folder.Root() + "/ken_all.zip"}, output);
      EXPECT_EQ(install->Wait(60s), 4) << ReadBytes(output);
      EXPECT_NE(ReadBytes(output).find("キャンセルしました"), std::string::npos) << ReadBytes(output);
      TreeSnapshot after = folder.DataSnapshot();
      std::string difference = TreeDifference(before, after);
      // The old national file's second name is made before the renames, as for any install.
      EXPECT_TRUE(difference.empty() || difference == "+ KEN_ALL.CSV.previous\n") << difference;
      EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV") == BundledNationalFile()) << "the national file";
    }
  }
}

// An install killed part-way, at a chosen system call: the next run, a start-up check without
// the network, finishes it when all its new files were complete, and removes them otherwise.
// Either way the about line names the data that is there, and nothing is left over.
TEST(InstallCommand, AnInstallKilledPartWayIsFinishedOrUndoneByTheNextRun) {
  struct KillCase {
    std::string name;
    std::vector<std::string> trace;
    bool newData;  // after the next run
  };
  CheckerFolder names;
  const KillCase cases[] = {
      {"between the renames of the national file and the about file",
       {"-e", "trace=rename,renameat,renameat2", "-P", "about.dat.new", "-e",
        "inject=rename,renameat,renameat2:signal=KILL"},
       true},
      {"while the new national file is flushed",
       {"-e", "trace=fsync", "-P", "KEN_ALL.CSV.new", "-e", "inject=fsync:signal=KILL"},
       false},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerFolder folder;
    WriteZip(folder.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
    std::vector<std::string> trace = c.trace;
    trace[3] = folder.Data() + "/" + trace[3];
    trace.insert(trace.begin(), {"-e", "signal=none"});
    auto killed = folder.StartTraced(trace, kNoSource, {"--install", folder.Root() + "/ken_all.zip"},
                                     folder.Root() + "/killed-output");
    EXPECT_EQ(killed->Wait(60s), 128 + SIGKILL);

    folder.CreateHandshake();
    EXPECT_EQ(folder.Run(LocalServer::UnusedUrl()), 2) << folder.Output();
    EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV") ==
                (c.newData ? ChangedNationalFile() : BundledNationalFile()))
        << "the national file";
    EXPECT_NE(ReadBytes(folder.Data() + "/about.dat").find(Ansi(c.newData ? u"2026年12月版" : u"2026年11月版")),
              std::string::npos);
    for (const std::string& name : CheckerFolder::Entries(folder.Data()))
      EXPECT_TRUE(name == "KEN_ALL.CSV" || name == "KEN_ALL.CSV.previous" || name == "about.dat") << name;
  }
}

// Run as root with the user's environment (sudo -E), the checker finds the user's cache folder
// and leaves it alone: it writes through none of the links the user planted there, creates
// nothing there, and uses root's own cache folder instead.
TEST(InstallCommand, ARunAsRootLeavesTheUsersCacheFolderAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  constexpr uid_t kUser = 65534;
  struct CacheCase {
    std::string name;
    bool planted;  // the user's kelmora folder, with links to root's files in it
  };
  for (const CacheCase& c : {CacheCase{"links planted", true}, CacheCase{"no folder yet", false}}) {
    SCOPED_TRACE(c.name);
    CheckerFolder folder;
    ScratchFolder root;
    fs::create_directories(root / "home");
    WriteBytes(root / "secret", "root's own\n");
    ::chmod((root / "secret").c_str(), 0600);
    ::chown(folder.Cache().c_str(), kUser, kUser);
    if (c.planted) {
      std::string mine = folder.Cache() + "/kelmora";
      fs::create_directory(mine);
      for (const char* name :
           {"updprobe.state", "updprobe.state.new", "KEN_ALL.CSV", "ken_all.zip.part", "ken_all.zip"})
        fs::create_symlink(root / "secret", mine + "/" + name);
      for (int pid = 1; pid < 32768; pid += 997) fs::create_symlink(root.Path(), mine + "/run-" + std::to_string(pid));
      ::chown(mine.c_str(), kUser, kUser);
      for (const auto& entry : fs::directory_iterator(mine)) ::lchown(entry.path().c_str(), kUser, kUser);
    }
    WriteZip(folder.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
    ChildProcess::Environment environment = folder.Environment(kNoSource);
    environment["HOME"] = root / "home";
    ChildProcess install(folder.Program() + "/sub_program/updprobe", environment,
                         {"--install", folder.Root() + "/ken_all.zip"}, folder.Root() + "/root-output");
    EXPECT_EQ(install.Wait(60s), 0) << ReadBytes(folder.Root() + "/root-output");
    EXPECT_EQ(ReadBytes(root / "secret"), "root's own\n");
    EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
    for (const auto& entry : fs::recursive_directory_iterator(folder.Cache())) {
      struct stat info {};
      ::lstat(entry.path().c_str(), &info);
      EXPECT_EQ(info.st_uid, kUser) << entry.path();
    }
    EXPECT_EQ(CheckerFolder::Entries(folder.Cache()),
              c.planted ? std::vector<std::string>{"kelmora"} : std::vector<std::string>{});
    EXPECT_TRUE(Exists(root / "home/.cache/kelmora/updprobe.state")) << "root's own cache folder";
  }
}

// The user's own cache folder that its group may write (made under umask 002) is made private
// and used, not refused.
TEST(InstallCommand, AGroupWritableCacheFolderOfTheUsersOwnIsMadePrivate) {
  CheckerFolder folder;
  fs::create_directory(folder.Cache() + "/kelmora");
  ::chmod((folder.Cache() + "/kelmora").c_str(), 0775);
  WriteZip(folder.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
  EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/ken_all.zip"}), 0) << folder.Output();
  EXPECT_EQ(fs::status(folder.Cache() + "/kelmora").permissions(), fs::perms::owner_all);
  EXPECT_TRUE(Exists(folder.StateFile()));
}

TEST(StatusCommand, TellsTheDataTheLastCheckAndItsOutcome) {
  // The folder has no business file, and a source of its own for the national file only.
  const std::string kNoBusinessFile = "\n事業所の件数: 入っていません\n事業所の結果: なし\n事業所の更新元: なし\n";
  struct Case {
    std::string name;
    std::function<void(const CheckerFolder&)> before;
    std::string expected;
  };
  const Case cases[] = {
      {"before any check", [](const CheckerFolder&) {},
       "データ: 郵便番号データ 2026年11月版\n件数: 124495\n最終確認: まだ確認していません\n結果: なし\n"
       "更新元: " +
           std::string(kNoSource) + kNoBusinessFile},
      {"after an install by hand",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
         ASSERT_EQ(f.Run(kNoSource, {"--install", f.Root() + "/ken_all.zip"}), 0);
       },
       "データ: 郵便番号データ 2026年12月版\n件数: 124495\n最終確認: まだ確認していません\n"
       "結果: 2026年12月版に更新しました（--install）\n更新元: " +
           std::string(kNoSource) + kNoBusinessFile},
      {"after a failed check",
       [](const CheckerFolder& f) {
         f.CreateHandshake();
         ASSERT_EQ(f.Run(kNoSource), 2);
       },
       ""},
      {"without data", [](const CheckerFolder& f) { fs::remove_all(f.Data()); },
       "データ: 不明\n件数: 入っていません\n最終確認: まだ確認していません\n結果: なし\n更新元: " +
           std::string(kNoSource) + kNoBusinessFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerFolder folder;
    c.before(folder);
    EXPECT_EQ(folder.Run(kNoSource, {"--status"}), 0);
    std::string output = folder.Output();
    if (!c.expected.empty()) {
      EXPECT_EQ(output, c.expected);
    } else {
      EXPECT_NE(output.find("最終確認: 20"), std::string::npos) << output;
      EXPECT_NE(output.find("結果: 更新元に接続できません"), std::string::npos) << output;
    }
  }
}

TEST(Commands, UnknownArgumentsGetTheUsage) {
  CheckerFolder folder;
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--install"}, {"--bogus"}, {"--status", "extra"}}) {
    EXPECT_EQ(folder.Run(kNoSource, arguments), 1);
    EXPECT_NE(folder.Output().find("usage: updprobe"), std::string::npos);
  }
}

}  // namespace
