// The checker against sources that misbehave on the wire, served on 127.0.0.1: slow or cut
// bodies, error answers with a body, and redirects. Each ends the check in bounded time with
// its own reason, removes the handshake folder and leaves the data alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <string>

#include "CheckerFolder.h"
#include "LocalServer.h"
#include "Zips.h"

namespace {

using namespace std::chrono_literals;

struct Rig {
  std::string Serve(const std::string& name, const std::string& csv) {
    WriteZip(server.Root() + "/" + name, {{"KEN_ALL.CSV", csv, kDecember2026}});
    return name;
  }
  std::string Outcome() const {
    std::string state = ReadBytes(folder.StateFile());
    std::size_t at = state.find("outcome=");
    if (at == std::string::npos) return "";
    at += 8;
    return state.substr(at, state.find('\n', at) - at);
  }

  CheckerFolder folder;
  LocalServer server;
};

struct SourceCase {
  std::string name;
  std::function<std::string(Rig&)> url;
  int exitCode;
  std::string outcome;               // a part of the outcome the check records
  std::chrono::milliseconds within;  // the check's end, counted from its start
  std::size_t requests;              // that the server saw in all
};

TEST(Fetch, AMisbehavingSourceEndsTheCheckInTimeWithItsOwnReason) {
  const SourceCase cases[] = {
      {"an error answer whose body trickles", [](Rig& r) { return r.server.Url("/fail-trickle/500"); }, 2,
       "更新元がエラーを返しました（HTTP 500）", 3s, 1},
      {"a not-found answer whose body trickles", [](Rig& r) { return r.server.Url("/fail-trickle/404"); }, 2,
       "更新元がエラーを返しました（HTTP 404）", 3s, 1},
      {"a zip that trickles",
       [](Rig& r) { return r.server.Url("/trickle/" + r.Serve("new.zip", ChangedNationalFile())); }, 2,
       "更新元からのデータが遅すぎます", 12s, 1},
      {"a body shorter than its length",
       [](Rig& r) { return r.server.Url("/short/" + r.Serve("new.zip", ChangedNationalFile())); }, 2,
       "更新元からのデータが途中で切れました", 3s, 1},
      {"a redirect to another machine over plain http",
       [](Rig& r) { return r.server.Url("/to?http://192.0.2.1/ken_all.zip"); }, 2,
       "更新元からの転送を拒否しました（http://192.0.2.1/ken_all.zip）", 3s, 1},
      {"a redirect to another scheme", [](Rig& r) { return r.server.Url("/to?ftp://127.0.0.1/ken_all.zip"); }, 2,
       "更新元からの転送を拒否しました（ftp://127.0.0.1/ken_all.zip）", 3s, 1},
      {"a redirect loop", [](Rig& r) { return r.server.Url("/loop/0"); }, 2, "更新元からの転送が多すぎます", 3s, 6},
      {"six redirects", [](Rig& r) { return r.server.Url("/hops/6/" + r.Serve("same.zip", BundledNationalFile())); }, 2,
       "更新元からの転送が多すぎます", 3s, 6},
      {"five redirects", [](Rig& r) { return r.server.Url("/hops/5/" + r.Serve("same.zip", BundledNationalFile())); },
       0, "新しいデータはありません（今のデータと同じです）", 10s, 6},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    TreeSnapshot before = rig.folder.DataSnapshot();
    std::string url = c.url(rig);
    rig.folder.CreateHandshake();
    auto start = std::chrono::steady_clock::now();
    auto checker = rig.folder.Start(url);
    std::optional<int> code = checker->Wait(c.within);
    if (!code) {
      ADD_FAILURE() << "the check still runs after " << c.within.count() << " ms";
      checker->Kill(SIGKILL);
      checker->Wait(5s);
      continue;
    }
    EXPECT_EQ(*code, c.exitCode) << rig.folder.Output();
    EXPECT_NE(rig.Outcome().find(c.outcome), std::string::npos) << rig.Outcome();
    EXPECT_EQ(rig.Outcome().find("HTTP 200"), std::string::npos) << rig.Outcome();
    EXPECT_LT(std::chrono::steady_clock::now() - start, c.within);
    EXPECT_EQ(rig.server.Requests().size(), c.requests);
    EXPECT_FALSE(Exists(rig.folder.Handshake()));
    EXPECT_EQ(TreeDifference(before, rig.folder.DataSnapshot()), "");
    EXPECT_TRUE(rig.folder.Started().empty());
  }
}

// A redirect to this machine over plain http, to another port, is a local mirror and is followed.
TEST(Fetch, ARedirectToALocalMirrorIsFollowed) {
  Rig rig;
  LocalServer mirror;
  WriteZip(mirror.Root() + "/same.zip", {{"KEN_ALL.CSV", BundledNationalFile(), kDecember2026}});
  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Start(rig.server.Url("/to?" + mirror.Url("/zip/same.zip")))->Wait(10s), 0)
      << rig.folder.Output();
  EXPECT_EQ(rig.server.Requests().size(), 1u);
  EXPECT_EQ(mirror.Requests().size(), 1u);
  EXPECT_EQ(rig.Outcome(), "新しいデータはありません（今のデータと同じです）");
}

}  // namespace
