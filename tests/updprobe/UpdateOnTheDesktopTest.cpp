// The whole update with the real programs on an X11 display: Kelmora runs, its update check
// finds new data on the loopback server, Kelmora ends, the checker replaces the data, the
// launcher reports completion and starts Kelmora, and a postal code search shows a changed row.
#include <gtest/gtest.h>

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

  // After the update: the launcher's completion message, then the new Kelmora, which must find
  // the new data.
  void ExpectTheNewKelmoraOnTheNewData() {
    platform::WindowHandle completion = desktop.Await(u"情報", 60s);
    ASSERT_NE(completion, platform::kNoWindow) << "the launcher's completion message";
    desktop.Close(completion);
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
