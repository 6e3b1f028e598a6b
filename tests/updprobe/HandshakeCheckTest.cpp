// The checker as Kelmora starts it, against a server on 127.0.0.1: at start-up it answers at once
// from what it knows and asks the source unseen; every way that ends without an update removes
// the handshake folder and leaves data/ as it was; new data found unseen is installed at the next
// start, without the network, and the launcher started; faults during the install leave the old
// data whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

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

// A program folder and a server, fresh for each case.
struct Rig {
  // Serves a zip holding csv as KEN_ALL.CSV, stamped December 2026; returns its /zip/ URL.
  std::string ServeNational(const std::string& name, const std::string& csv) {
    WriteZip(server.Root() + "/" + name, {{"KEN_ALL.CSV", csv, kDecember2026}});
    return server.Url("/zip/" + name);
  }
  std::string Outcome() const {
    std::string state = ReadBytes(folder.StateFile());
    std::size_t at = state.find("outcome=") + 8;
    return state.substr(at, state.find('\n', at) - at);
  }
  // A first start that finds new data: the handshake folder goes at once, the data waits in the
  // cache, checked, for the next start.
  void FindNewDataUnseen(const std::string& url) const {
    folder.CreateHandshake();
    ASSERT_EQ(folder.Run(url), 0) << folder.Output();
    ASSERT_EQ(Outcome(), "2026年12月版があります（次の起動で更新します）");
    ASSERT_TRUE(Exists(folder.Cache() + "/kelmora/ken_all.zip"));
  }
  // The data the checker must leave alone, and that no program was started.
  void ExpectNoUpdate(const TreeSnapshot& before) const {
    EXPECT_FALSE(Exists(folder.Handshake()));
    EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
    EXPECT_TRUE(folder.Started().empty());
  }

  CheckerFolder folder;
  LocalServer server;
};

TEST(HandshakeCheck, EveryWayWithoutAnUpdateRemovesTheFolderAndLeavesTheDataAlone) {
  struct NoUpdateCase {
    std::string name;
    std::function<std::string(Rig&)> source;  // makes what the case needs; returns the URL
    int exitCode;
    std::size_t requests;  // that the server saw in all
    std::function<void(Rig&)> also = nullptr;
  };
  const NoUpdateCase cases[] = {
      {"the same data again", [](Rig& r) { return r.ServeNational("same.zip", BundledNationalFile()); }, 0, 1},
      {"not modified since the last check",
       [](Rig& r) {
         std::string url = r.ServeNational("same.zip", BundledNationalFile());
         r.folder.CreateHandshake();
         EXPECT_EQ(r.folder.Run(url), 0);
         r.folder.ForgetLastCheck();
         return url;
       },
       0, 2,
       [](Rig& r) {
         std::vector<std::string> requests = r.server.Requests();
         EXPECT_EQ(requests[0], "/zip/same.zip inm= ims=");
         EXPECT_NE(requests[1].find("inm=\""), std::string::npos) << requests[1];
         EXPECT_EQ(r.Outcome(), "新しいデータはありません");
       }},
      {"a second start within a day",
       [](Rig& r) {
         // The first check of the day failed; the next start still does not ask again.
         r.ServeNational("new.zip", ChangedNationalFile());
         r.folder.CreateHandshake();
         EXPECT_EQ(r.folder.Run(r.server.Url("/status/503")), 2);
         return r.server.Url("/status/503");
       },
       0, 1},
      {"no server", [](Rig&) { return LocalServer::UnusedUrl(); }, 2, 0},
      {"a server that never answers", [](Rig& r) { return r.server.Url("/hang"); }, 2, 1},
      {"a transfer that stalls",
       [](Rig& r) {
         r.ServeNational("new.zip", ChangedNationalFile());
         return r.server.Url("/stall/new.zip");
       },
       2, 1},
      {"HTTP 500", [](Rig& r) { return r.server.Url("/status/500"); }, 2, 1},
      {"a compressed answer that unpacks to 300 MiB", [](Rig& r) { return r.server.Url("/gzipbomb/300"); }, 2, 1,
       [](Rig& r) { EXPECT_EQ(r.Outcome(), "更新元のデータの圧縮を解けません（大きすぎるか、壊れています）"); }},
      {"a zip without KEN_ALL.CSV",
       [](Rig& r) {
         WriteZip(r.server.Root() + "/other.zip", {{"readme.txt", "no postal data here", kDecember2026}});
         return r.server.Url("/zip/other.zip");
       },
       2, 1},
      {"a truncated zip",
       [](Rig& r) {
         r.ServeNational("whole.zip", ChangedNationalFile());
         std::string bytes = ReadBytes(r.server.Root() + "/whole.zip");
         WriteBytes(r.server.Root() + "/cut.zip", bytes.substr(0, bytes.size() / 2));
         return r.server.Url("/zip/cut.zip");
       },
       2, 1},
      {"a national file that fails the checks",
       [](Rig& r) {
         return r.ServeNational("short.zip", NationalFile({{u"0600000", u"北海道", u"札幌市中央区", u"北一条"}}));
       },
       3, 1},
      {"plain http to another machine", [](Rig&) { return std::string("http://192.0.2.1/ken_all.zip"); }, 2, 0},
  };
  for (const NoUpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    TreeSnapshot before = rig.folder.DataSnapshot();
    std::string url = c.source(rig);
    rig.folder.CreateHandshake();
    EXPECT_EQ(rig.folder.Run(url), c.exitCode) << rig.folder.Output();
    rig.ExpectNoUpdate(before);
    EXPECT_EQ(rig.server.Requests().size(), c.requests);
    if (c.also && rig.server.Requests().size() == c.requests) c.also(rig);
  }
}

// The first stage, which links no Qt, ends a start by itself only when nothing is due: the
// handshake folder goes and the networking part is never started. Every other run is handed to
// the networking part, with the arguments as given.
TEST(HandshakeCheck, TheFirstStageEndsAStartAloneOnlyWhenNothingIsDue) {
  struct FirstStageCase {
    std::string name;
    std::string state;  // updprobe.state, SOURCE standing for the source's URL, NOW for the time
    std::vector<std::string> arguments;
    bool handedOn;
  };
  const std::string now = std::to_string(std::time(nullptr));
  const FirstStageCase cases[] = {
      {"checked within the day", "url=SOURCE\nchecked=NOW\n", {}, false},
      {"never checked", "", {}, true},
      {"checked a day ago", "url=SOURCE\nchecked=" + std::to_string(std::time(nullptr) - 86400) + "\n", {}, true},
      {"checked ahead of the clock",
       "url=SOURCE\nchecked=" + std::to_string(std::time(nullptr) + 3600) + "\n",
       {},
       true},
      {"checked from another source", "url=https://example.org/ken_all.zip\nchecked=NOW\n", {}, true},
      {"a checked zip waits", "url=SOURCE\nchecked=NOW\nready=1\n", {}, true},
      {"a killed install left its journal", "url=SOURCE\nchecked=NOW\n", {}, true},
      {"--status", "url=SOURCE\nchecked=NOW\n", {"--status"}, true},
      {"--install with a name that has spaces", "url=SOURCE\nchecked=NOW\n", {"--install", "my ken_all.zip"}, true},
  };
  for (const FirstStageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.folder.LogNetworkingPart();
    std::string source = rig.server.Url("/zip/ken_all.zip");
    fs::create_directories(rig.folder.Cache() + "/kelmora");
    fs::permissions(rig.folder.Cache() + "/kelmora", fs::perms::owner_all);
    std::string state = std::regex_replace(c.state, std::regex("SOURCE"), source);
    WriteBytes(rig.folder.StateFile(), std::regex_replace(state, std::regex("NOW"), now));
    if (c.name.ends_with("journal")) WriteBytes(rig.folder.Data() + "/update.journal", "");
    rig.folder.CreateHandshake();
    EXPECT_EQ(rig.folder.Run(source, c.arguments), 0) << rig.folder.Output();
    std::string handedOn = "updprobe-fetch";
    for (const std::string& argument : c.arguments) handedOn += " " + argument;
    EXPECT_EQ(rig.folder.Started(), c.handedOn ? std::vector<std::string>{handedOn} : std::vector<std::string>{});
    EXPECT_EQ(Exists(rig.folder.Handshake()), c.handedOn) << "left to the networking part, which the script is not";
    EXPECT_TRUE(rig.server.Requests().empty());
  }
}

TEST(HandshakeCheck, NewDataFoundUnseenIsInstalledAtTheNextStartWithoutTheNetwork) {
  Rig rig;
  std::string old = BundledNationalFile();
  std::string url = rig.ServeNational("new.zip", ChangedNationalFile());
  TreeSnapshot before = rig.folder.DataSnapshot();
  rig.FindNewDataUnseen(url);
  rig.ExpectNoUpdate(before);

  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  EXPECT_EQ(rig.server.Requests().size(), 1u) << "the second start asks no source";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV.previous") == old) << "the kept file";
  EXPECT_EQ(ReadBytes(rig.folder.Data() + "/about.dat"),
            Ansi(u"Kelmora バージョン 1.0.0\r\n郵便番号データ 2026年12月版\r\n"));
  EXPECT_TRUE(fs::is_directory(rig.folder.Handshake() + "/update"));
  EXPECT_EQ(ReadBytes(rig.folder.Handshake() + "/my_app_save_path.dat"),
            "\xEF\xBB\xBF" + rig.folder.Program() + "\r\n");
  EXPECT_TRUE(Eventually([&] { return rig.folder.Started() == std::vector<std::string>{"launcher"}; }));
  EXPECT_EQ(rig.Outcome(), "2026年12月版に更新しました");
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Data()),
            (std::vector<std::string>{"KEN_ALL.CSV", "KEN_ALL.CSV.previous", "about.dat"}));
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Cache() + "/kelmora"),
            (std::vector<std::string>{"updprobe.lock", "updprobe.state"}))
      << "the installed zip is gone";
}

// The source's validators describe the data of the program folder that installed it: a second
// program folder of the same user, with older data, asks for the whole zip and finds it new.
TEST(HandshakeCheck, AnotherProgramFolderWithOlderDataIsNotToldNotModified) {
  Rig rig;
  std::string url = rig.ServeNational("new.zip", ChangedNationalFile());
  rig.FindNewDataUnseen(url);
  rig.folder.CreateHandshake();
  ASSERT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  ASSERT_EQ(rig.Outcome(), "2026年12月版に更新しました");

  Rig second;
  second.folder.UseCacheFolder(rig.folder.Cache());
  second.folder.ForgetLastCheck();
  second.folder.CreateHandshake();
  EXPECT_EQ(second.folder.Run(url), 0) << second.folder.Output();
  EXPECT_EQ(second.Outcome(), "2026年12月版があります（次の起動で更新します）");
  EXPECT_NE(rig.server.Requests().back().find("inm= ims="), std::string::npos)
      << "no validators: " << rig.server.Requests().back();
}

// Kelmora's window waits for nothing the network does: with a source that accepts the request
// and never answers, the handshake folder goes while the check is still asking, and a second
// start meanwhile leaves the source to the first. A request to end stops the unseen check.
TEST(HandshakeCheck, AtStartUpTheFolderGoesAtOnceAndTheCheckGoesOnUnseen) {
  Rig rig;
  rig.folder.CreateHandshake();
  auto checker = rig.folder.Start(rig.server.Url("/hang"));
  EXPECT_TRUE(Eventually([&] { return !Exists(rig.folder.Handshake()); }, 2s));
  ASSERT_TRUE(Eventually([&] { return rig.server.Requests().size() == 1; }));
  EXPECT_FALSE(checker->Wait(0ms)) << "the check still waits for its answer";

  // As a day later, so that the second start does not end at the day's check but meets the first.
  rig.folder.ForgetLastCheck();
  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(rig.server.Url("/hang")), 5);
  EXPECT_FALSE(Exists(rig.folder.Handshake()));
  EXPECT_EQ(rig.server.Requests().size(), 1u) << "one checker at a time";

  checker->Kill(SIGTERM);
  EXPECT_EQ(checker->Wait(20s), 4);
  EXPECT_EQ(rig.Outcome(), "キャンセルしました");
}

TEST(HandshakeCheck, AKelmoraThatDoesNotEndInTimeGetsNoUpdate) {
  Rig rig;
  TreeSnapshot before = rig.folder.DataSnapshot();
  std::string url = rig.ServeNational("new.zip", ChangedNationalFile());
  rig.FindNewDataUnseen(url);
  ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", rig.folder.Temp());
  platform::Result<platform::SingleInstanceGuard> kelmora = platform::SingleInstanceGuard::Take("Kelmora");
  ASSERT_TRUE(kelmora) << platform::UnicodeToUtf8(kelmora.Reason());
  rig.folder.CreateHandshake();
  auto checker = rig.folder.Start(url);
  EXPECT_TRUE(Eventually([&] { return Exists(rig.folder.Handshake() + "/update"); }))
      << "the update is announced: Kelmora is asked to end";
  EXPECT_EQ(checker->Wait(60s), 5) << rig.folder.Output();
  rig.ExpectNoUpdate(before);
}

// A write that fails while the new data goes in (here: its file name is taken by a folder)
// leaves the old data, and Kelmora, which has ended for the update, is started again on it.
TEST(HandshakeCheck, AFailedReplacementKeepsTheOldDataAndStartsKelmoraAgain) {
  Rig rig;
  fs::create_directories(rig.folder.Data() + "/KEN_ALL.CSV.new/in-the-way");
  TreeSnapshot before = rig.folder.DataSnapshot();
  std::string url = rig.ServeNational("new.zip", ChangedNationalFile());
  rig.FindNewDataUnseen(url);
  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(url), 6) << rig.folder.Output();
  EXPECT_FALSE(Exists(rig.folder.Handshake()));
  EXPECT_EQ(TreeDifference(before, rig.folder.DataSnapshot()), "");
  EXPECT_TRUE(Eventually([&] { return rig.folder.Started() == std::vector<std::string>{"Kelmora"}; }));
  EXPECT_NE(rig.folder.Output().find("これまでのデータで「Kelmora」を起動します。"), std::string::npos);
}

// A launcher or a Kelmora that cannot be started is reported: without the launcher Kelmora is
// started directly, and a Kelmora that cannot start either is named, since nothing else starts it.
TEST(HandshakeCheck, ProgramsThatCannotBeStartedAreReported) {
  Rig rig;
  fs::remove(rig.folder.Program() + "/launcher");
  std::string url = rig.ServeNational("new.zip", ChangedNationalFile());
  rig.FindNewDataUnseen(url);
  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  EXPECT_EQ(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV"), ChangedNationalFile());
  EXPECT_TRUE(Eventually([&] { return rig.folder.Started() == std::vector<std::string>{"Kelmora"}; }));
  EXPECT_NE(rig.folder.Output().find("\"" + rig.folder.Program() +
                                     "/launcher\" を起動できません。「Kelmora」を直接起動します。"),
            std::string::npos)
      << rig.folder.Output();

  Rig again;
  fs::remove(again.folder.Program() + "/launcher");
  fs::remove(again.folder.Program() + "/Kelmora");
  url = again.ServeNational("new.zip", ChangedNationalFile());
  again.FindNewDataUnseen(url);
  again.folder.CreateHandshake();
  EXPECT_EQ(again.folder.Run(url), 0) << again.folder.Output();
  EXPECT_NE(again.folder.Output().find("\"" + again.folder.Program() + "/Kelmora\" を起動できません。"),
            std::string::npos)
      << again.folder.Output();
}

// A system-wide install: the user cannot write data/. The next start says how to install the
// data found, in a command whose every path is one word of the shell (the box goes to standard
// error here, its backslashes doubled), and changes nothing.
TEST(HandshakeCheck, AProgramFolderTheUserCannotWriteGetsAMessageAndNoUpdate) {
  Rig rig{CheckerFolder(CheckerFolder::Programs::Logged, "Kelmora's program"), LocalServer()};
  std::string url = rig.ServeNational("new.zip", ChangedNationalFile());
  TreeSnapshot before = rig.folder.DataSnapshot();
  EXPECT_EQ(rig.folder.RunTwoStartsWithReadOnlyData(url), "0 5");
  EXPECT_NE(
      rig.folder.Output().find("'" + rig.folder.Root() + "/Kelmora'\\\\''s program/sub_program/updprobe' --install '" +
                               rig.folder.Cache() + "/kelmora/ken_all.zip'"),
      std::string::npos)
      << rig.folder.Output();
  rig.ExpectNoUpdate(before);
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == BundledNationalFile()) << "the national file";
}

// A request to end (TERM, INT, HUP) in the middle of the unseen download is a cancel; a kill
// that cannot be caught leaves the run's part of a download, which the next run removes. Neither
// damages the national file.
TEST(HandshakeCheck, ASignalDuringTheDownloadLeavesTheOldDataWholeAndNoLeftovers) {
  struct SignalCase {
    int signal, exitCode;
  };
  for (const SignalCase& c :
       {SignalCase{SIGTERM, 4}, SignalCase{SIGINT, 4}, SignalCase{SIGHUP, 4}, SignalCase{SIGKILL, 128 + SIGKILL}}) {
    SCOPED_TRACE(c.signal);
    Rig rig;
    TreeSnapshot before = rig.folder.DataSnapshot();
    rig.ServeNational("new.zip", ChangedNationalFile());
    rig.folder.CreateHandshake();
    auto checker = rig.folder.Start(rig.server.Url("/slow/new.zip"));
    ASSERT_TRUE(Eventually([&] { return rig.server.Requests().size() == 1; }));
    std::this_thread::sleep_for(300ms);
    checker->Kill(c.signal);
    EXPECT_EQ(checker->Wait(20s), c.exitCode);
    EXPECT_FALSE(Exists(rig.folder.Handshake()));
    EXPECT_EQ(TreeDifference(before, rig.folder.DataSnapshot()), "");
    EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == BundledNationalFile()) << "the national file";

    rig.folder.ForgetLastCheck();
    rig.folder.CreateHandshake();
    EXPECT_EQ(rig.folder.Run(LocalServer::UnusedUrl()), 2);
    EXPECT_EQ(CheckerFolder::Entries(rig.folder.Cache() + "/kelmora"),
              (std::vector<std::string>{"updprobe.lock", "updprobe.state"}));
  }
}

TEST(HandshakeCheck, AServerWithAnUntrustedCertificateIsRefused) {
  ScratchFolder keys;
  CheckerFolder folder;
  LocalServer server(MakeSelfSignedCertificate(keys.Path()));
  WriteZip(server.Root() + "/new.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
  TreeSnapshot before = folder.DataSnapshot();
  folder.CreateHandshake();
  EXPECT_EQ(folder.Run(server.Url("/zip/new.zip")), 2) << folder.Output();
  EXPECT_TRUE(server.Requests().empty()) << "no request goes over the refused connection";
  EXPECT_NE(ReadBytes(folder.StateFile()).find("The certificate is self-signed, and untrusted"), std::string::npos);
  EXPECT_FALSE(Exists(folder.Handshake()));
  EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
}

}  // namespace
