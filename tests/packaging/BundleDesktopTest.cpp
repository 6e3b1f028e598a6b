// The unpacked bundle used as a person would on an X11 desktop: look up a postal code with the
// mouse and the keyboard, copy the result, confirm the message, paste the clipboard elsewhere
// (xclip), close the window. The bundle has no update checker, so the check is skipped quietly.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "Command.h"
#include "tests/e2e/Desktop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace std::chrono_literals;

const std::string kBundle = KELMORA_BUNDLE;

// Centres of the controls in the main window's client area, which lies below the menu bar.
struct Point {
  int x, y;
};
constexpr Point kPostalCodeSearch{40, 210};  // RadioButton2
constexpr Point kPostalCode{123, 232};       // Edit1
constexpr Point kSearch{64, 288};            // Button1
constexpr Point kCopy{532, 438};             // Button2
constexpr int kClientHeight = 466;

// Whether a store's prefecture folder is in the temporary folder.
bool HasPrefectureFolder(const std::string& temp) {
  for (const auto& entry : std::filesystem::directory_iterator(temp))
    if (entry.path().filename().string().starts_with("kelmora-prefectures-")) return true;
  return false;
}

TEST(BundleOnTheDesktop, APersonLooksUpAPostalCodeCopiesTheAddressAndCloses) {
  // The guard and the handshake folder go to a temporary folder of this test's own.
  ScratchFolder temp;
  ::chmod(temp.Path().c_str(), 0700);
  ChildProcess kelmora(kBundle + "/Kelmora", {{"XDG_RUNTIME_DIR", temp.Path()}, {"TMPDIR", temp.Path()}});
  Desktop desktop;
  platform::WindowHandle window = desktop.Await(u"Kelmora");
  ASSERT_NE(window, platform::kNoWindow);
  EXPECT_TRUE(HasPrefectureFolder(temp.Path()));

  int menuBar = desktop.Height(window) - kClientHeight;
  auto click = [&](Point point) { desktop.Click(window, point.x, menuBar + point.y); };
  click(kPostalCodeSearch);
  click(kPostalCode);
  desktop.Type(window, "1 0 0 0 0 0 5");
  click(kSearch);
  click(kCopy);

  platform::WindowHandle message = desktop.Await(u"情報");
  ASSERT_NE(message, platform::kNoWindow) << "the copy command's message";
  desktop.Type(message, "Return");
  EXPECT_TRUE(Eventually([&] { return !desktop.IsShown(u"情報"); }, 5s));

  CommandResult clipboard = RunCommand("timeout 10 xclip -out -selection clipboard");
  EXPECT_EQ(clipboard.exitCode, 0);
  EXPECT_EQ(clipboard.output, "東京都千代田区丸の内");

  desktop.Close(window);
  EXPECT_EQ(kelmora.Wait(20s), 0);
  EXPECT_FALSE(HasPrefectureFolder(temp.Path()));
  EXPECT_FALSE(Exists(kBundle + "/data/prefectures"));
}

}  // namespace
