// The whole update with the real programs on an X11 display: Kelmora runs, its update check
// finds new data on the loopback server, Kelmora ends, the checker replaces the data, the
// launcher reports completion and starts Kelmora, and a postal code search shows a changed row.
#include <gtest/gtest.h>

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
    EXPECT_EQ(ReadBytes(folder.Data() + "/KEN_ALL.CSV"), ChangedNationalFile());
    EXPECT_EQ(LookUp(fresh, "0600001"), "北海道札幌市中央区" + platform::UnicodeToUtf8(kNewTownArea));
    desktop.Close(fresh);
    EXPECT_TRUE(Eventually([&] { return folder.GuardFree(); }));
    EXPECT_FALSE(Exists(folder.Handshake())) << "the new Kelmora deleted it";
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
  EXPECT_EQ(server.Requests().size(), 1u) << "the check at start-up found nothing new";
  EXPECT_EQ(LookUp(window, "0600001"), "北海道札幌市中央区北一条西");

  Serve(ChangedNationalFile());
  desktop.Type(window, "alt+h l");
  EXPECT_EQ(kelmora->Wait(60s), 0) << "Kelmora ends for the update";
  EXPECT_EQ(server.Requests().size(), 2u) << "the menu command asks again on the same day";
  ExpectTheNewKelmoraOnTheNewData();
}

TEST_F(UpdateOnTheDesktop, NewDataAtStartUpIsInstalledBeforeAnyWindowShows) {
  Serve(ChangedNationalFile());
  auto kelmora = folder.StartKelmora(Url());
  bool windowShown = false;
  for (int i = 0; i < 3000 && !kelmora->Wait(20ms); ++i) windowShown = windowShown || desktop.IsShown(u"Kelmora");
  EXPECT_EQ(kelmora->Wait(0ms), 0);
  EXPECT_FALSE(windowShown);
  ExpectTheNewKelmoraOnTheNewData();
}

// The progress window shows only while there is something to download, and its cancel ends
// the run as no update.
TEST_F(UpdateOnTheDesktop, CancelInTheProgressWindowMeansNoUpdate) {
  Serve(ChangedNationalFile());
  TreeSnapshot before = folder.DataSnapshot();
  folder.CreateHandshake();
  auto checker = folder.Start(server.Url("/slow/ken_all.zip"));
  platform::WindowHandle progress = desktop.Await(u"Kelmora - 郵便番号データの更新");
  ASSERT_NE(progress, platform::kNoWindow);
  desktop.Type(progress, "Escape");
  EXPECT_EQ(checker->Wait(20s), 4);
  EXPECT_FALSE(Exists(folder.Handshake()));
  EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
  EXPECT_FALSE(desktop.IsShown(u"Kelmora - 郵便番号データの更新"));
}

}  // namespace
