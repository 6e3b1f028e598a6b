// The whole update with the real programs on an X11 display: Kelmora runs, its update check
// finds new data on the loopback server, Kelmora ends, the checker replaces the data, the
// launcher reports completion and starts Kelmora, and a postal code search shows a changed row.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "CheckerFolder.h"
#include "LocalServer.h"
#include "Zips.h"
#include "platform/Utf8.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/MainWindowPoints.h"
#include "tests/packaging/Command.h"

namespace {

using namespace std::chrono_literals;

class UpdateOnTheDesktop : public ::testing::Test {
 protected:
  void Serve(const std::string& csv) {
    WriteZip(server.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", csv, kDecember2026}});
  }
  std::string Url() const { return server.Url("/zip/ken_all.zip"); }

  // Searches the address of code as a person does and returns what the copy command copied.
  std::string LookUp(platform::WindowHandle window, const std::string& code) {
    int menuBar = desktop.Height(window) - kClientHeight;
    auto click = [&](Point point) { desktop.Click(window, point.x, menuBar + point.y); };
    click(kPostalCodeSearch);
    click(kPostalCode);
    std::string keys;
    for (char digit : code) keys += std::string(keys.empty() ? "" : " ") + digit;
    desktop.Type(window, keys);
    click(kSearch);
    click(kCopy);
    platform::WindowHandle message = desktop.Await(u"情報");
    if (message == platform::kNoWindow) return "no message after the copy";
    desktop.Type(message, "Return");
    Eventually([&] { return !desktop.IsShown(u"情報"); }, 5s);
    return RunCommand("timeout 10 xclip -out -selection clipboard").output;
  }

  // The text of the message box titled caption as the user reads it (Qt's boxes copy their
  // title and text with ctrl+c); the box is then closed with Enter. Empty when none shows.
  std::string ReadMessage(std::u16string_view caption, std::chrono::milliseconds timeout = 20s) {
    platform::WindowHandle box = desktop.Await(caption, timeout);
    if (box == platform::kNoWindow) return {};
    std::string text, title = platform::UnicodeToUtf8(std::u16string(caption));
    Eventually([&] {
      desktop.Type(box, "ctrl+c");
      text = RunCommand("timeout 10 xclip -out -selection clipboard").output;
      return text.find("\n" + title + "\n") != std::string::npos;
    });
    desktop.Type(box, "Return");
    Eventually([&] { return !desktop.IsShown(caption); }, 5s);
    return text;
  }

  // The last check's outcome as the state keeps it for --status.
  std::string RecordedOutcome() const {
    if (!Exists(folder.StateFile())) return {};
    std::string state = ReadBytes(folder.StateFile());
    std::size_t start = state.find("\noutcome=");
    if (start == std::string::npos) return {};
    start += 9;
    return state.substr(start, state.find('\n', start) - start);
  }

  // After the update: the launcher's completion message, then the new Kelmora, which must find
  // the new data.
  void ExpectTheNewKelmoraOnTheNewData() {
    EXPECT_NE(ReadMessage(u"情報", 60s).find("「Kelmora」の更新が完了しました！"), std::string::npos)
        << "the launcher's completion message";
    platform::WindowHandle fresh = desktop.Await(u"Kelmora");
    ASSERT_NE(fresh, platform::kNoWindow);
    EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
    EXPECT_EQ(LookUp(fresh, "0600001"), "北海道札幌市中央区" + platform::UnicodeToUtf8(kNewTownArea));
    desktop.Close(fresh);
    EXPECT_TRUE(Eventually([&] { return folder.GuardFree(); }));
    EXPECT_FALSE(Exists(folder.Handshake())) << "the new Kelmora deleted it";
  }

  // True once the checker's state names outcome as the last check's.
  bool CheckEndsWith(const std::string& outcome) const {
    return Eventually([&] {
      return Exists(folder.StateFile()) &&
             ReadBytes(folder.StateFile()).find("outcome=" + outcome + "\n") != std::string::npos;
    });
  }

  CheckerFolder folder{CheckerFolder::Programs::Real};
  LocalServer server;
  Desktop desktop;
};

TEST_F(UpdateOnTheDesktop, TheMenuCommandBringsNewDataAndKelmoraComesBackOnIt) {
  Serve(BundledNationalFile());
  auto kelmora = folder.StartKelmora(Url());
  platform::WindowHandle window = desktop.Await(u"Kelmora");
  ASSERT_NE(window, platform::kNoWindow);
  // The check at start-up goes on unseen once the window is up; it finds nothing new.
  EXPECT_TRUE(CheckEndsWith("新しいデータはありません（今のデータと同じです）"));
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(LookUp(window, "0600001"), "北海道札幌市中央区北一条西");

  Serve(ChangedNationalFile());
  desktop.Type(window, "alt+h l");
  EXPECT_EQ(kelmora->Wait(60s), 0) << "Kelmora ends for the update";
  EXPECT_EQ(server.Requests().size(), 2u) << "the menu command asks again on the same day";
  ExpectTheNewKelmoraOnTheNewData();
}

// From the menu the check always answers: the data is current, naming its edition, or why it
// could not check, with the cause --status shows. Nothing is installed either way.
TEST_F(UpdateOnTheDesktop, TheMenuCommandAlwaysAnswers) {
  struct Case {
    std::string url;
    std::string outcome;  // what --status records, from its start
    std::u16string caption;
    std::string answer;  // what the box says, from its start
  };
  Serve(BundledNationalFile());
  for (const Case& c : {Case{LocalServer::UnusedUrl(), "更新元に接続できません", u"エラー",
                             "郵便番号データの最新版を確認できませんでした：更新元に接続できません"},
                        Case{Url(), "新しいデータはありません", u"情報", "郵便番号データ 2026年11月版は最新です。"}}) {
    SCOPED_TRACE(c.url);
    if (Exists(folder.StateFile())) folder.ForgetLastCheck();
    TreeSnapshot before = folder.DataSnapshot();
    auto kelmora = folder.StartKelmora(c.url);
    platform::WindowHandle window = desktop.Await(u"Kelmora");
    ASSERT_NE(window, platform::kNoWindow);
    // The check at start-up asks unseen and says nothing, whatever it finds. Its run folder goes
    // just before it ends, so the menu's check does not meet it.
    EXPECT_TRUE(Eventually([&] {
      std::vector<std::string> cache = CheckerFolder::Entries(folder.Cache() + "/kelmora");
      return RecordedOutcome().starts_with(c.outcome) &&
             std::none_of(cache.begin(), cache.end(), [](const std::string& name) { return name.starts_with("run-"); });
    })) << RecordedOutcome();
    EXPECT_FALSE(Exists(folder.Handshake()));
    EXPECT_FALSE(desktop.IsShown(c.caption));

    desktop.Type(window, "alt+h l");
    std::string text = ReadMessage(c.caption);
    EXPECT_NE(text.find("\n" + c.answer), std::string::npos) << text;
    if (c.caption == u"エラー") {
      EXPECT_NE(text.find("：" + RecordedOutcome() + "\n"), std::string::npos) << text;
    }
    EXPECT_TRUE(Eventually([&] { return !Exists(folder.Handshake()); }));
    EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
    EXPECT_TRUE(desktop.IsShown(u"Kelmora")) << "Kelmora goes on";
    desktop.Close(window);
    EXPECT_EQ(kelmora->Wait(20s), 0);
  }
}

// At start-up the window opens at once while the check goes on unseen; the data it found is
// installed at the next start, before any window shows, without asking the source again.
TEST_F(UpdateOnTheDesktop, NewDataFoundAtStartUpIsInstalledAtTheNextStartBeforeAnyWindowShows) {
  Serve(ChangedNationalFile());
  auto first = folder.StartKelmora(Url());
  platform::WindowHandle window = desktop.Await(u"Kelmora");
  ASSERT_NE(window, platform::kNoWindow);
  EXPECT_TRUE(CheckEndsWith("2026年12月版があります（次の起動で更新します）"));
  desktop.Close(window);
  EXPECT_EQ(first->Wait(20s), 0);

  auto kelmora = folder.StartKelmora(Url());
  bool windowShown = false;
  for (int i = 0; i < 3000 && !kelmora->Wait(20ms); ++i) windowShown = windowShown || desktop.IsShown(u"Kelmora");
  EXPECT_EQ(kelmora->Wait(0ms), 0);
  EXPECT_FALSE(windowShown);
  EXPECT_EQ(server.Requests().size(), 1u);
  ExpectTheNewKelmoraOnTheNewData();
}

// The progress window shows only while the menu command downloads (at start-up the check is
// unseen), and its cancel ends the check as no update; Kelmora goes on.
TEST_F(UpdateOnTheDesktop, CancelInTheProgressWindowMeansNoUpdate) {
  Serve(ChangedNationalFile());
  std::string url = server.Url("/slow/ken_all.zip");
  // Checked a moment ago: the start-up check does not ask again.
  std::filesystem::create_directories(folder.Cache() + "/kelmora");
  std::filesystem::permissions(folder.Cache() + "/kelmora", std::filesystem::perms::owner_all);
  WriteBytes(folder.StateFile(), "url=" + url + "\nchecked=" + std::to_string(std::time(nullptr)) + "\n");
  TreeSnapshot before = folder.DataSnapshot();
  auto kelmora = folder.StartKelmora(url);
  platform::WindowHandle window = desktop.Await(u"Kelmora");
  ASSERT_NE(window, platform::kNoWindow);
  EXPECT_TRUE(server.Requests().empty());

  desktop.Type(window, "alt+h l");
  platform::WindowHandle progress = desktop.Await(u"Kelmora - 郵便番号データの更新");
  ASSERT_NE(progress, platform::kNoWindow);
  desktop.Type(progress, "Escape");
  EXPECT_TRUE(CheckEndsWith("キャンセルしました"));
  EXPECT_TRUE(Eventually([&] { return !desktop.IsShown(u"Kelmora - 郵便番号データの更新"); }));
  EXPECT_TRUE(Eventually([&] { return !Exists(folder.Handshake()); }));
  EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
  desktop.Close(window);
  EXPECT_EQ(kelmora->Wait(20s), 0);
}

}  // namespace
