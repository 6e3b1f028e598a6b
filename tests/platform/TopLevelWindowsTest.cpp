// The contract of TopLevelWindows.h, for both back ends, as the programs get it: from the
// desktop of the system (OpenWindowlessDesktop), on windows that the test makes with the
// system's own calls (tests/support/TestWindows.h).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "platform/Utf8.h"
#include "platform/desktop/WindowlessDesktop.h"
#include "tests/support/Eventually.h"
#include "tests/support/TestWindows.h"

namespace {

class TopLevelWindows : public ::testing::Test {
 protected:
  // Titles of this run's own, so that no other program's window answers for the test's.
  static std::u16string Titled(const std::u16string& title) {
    static const std::u16string tag = platform::Utf8ToUnicode(std::to_string(std::random_device{}() % 100000)) + u" ";
    return tag + title;
  }

  int argc_ = 1;
  char name_[16] = "desktop_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<platform::WindowlessDesktop> desktop_ = platform::OpenWindowlessDesktop(argc_, argv_);
  platform::TopLevelWindows& windows_ = desktop_->Windows();
};

TEST_F(TopLevelWindows, AHiddenWindowIsNotFound) {
  TestWindow hidden(Titled(u"Kelmora"), false);
  EXPECT_EQ(windows_.Find(Titled(u"Kelmora")), platform::kNoWindow);
}

// A hidden window above a shown one of the same title, as a program may keep one, is passed over.
TEST_F(TopLevelWindows, AHiddenWindowDoesNotHideAShownOneOfTheSameTitle) {
  TestWindow shown(Titled(u"Kelmora"), true);
  TestWindow hidden(Titled(u"Kelmora"), false);
  EXPECT_EQ(windows_.Find(Titled(u"Kelmora")), shown.Handle());
}

// The title matches whole and exactly, in any script.
TEST_F(TopLevelWindows, AShownWindowIsFoundByItsExactTitleOnly) {
  struct FindCase {
    const char* what;
    std::u16string title;
    std::u16string sought;
    bool found;
  };
  const FindCase cases[] = {
      {"the exact title", u"Kelmora", u"Kelmora", true},
      {"a part of the title", u"Kelmora", u"Kelmor", false},
      {"a longer title", u"Kelmora", u"Kelmora - other", false},
      {"another case", u"Kelmora", u"kelmora", false},
      {"a Japanese title", u"ケルモラ", u"ケルモラ", true},
      {"a mixed title", u"郵便番号 - Kelmora", u"郵便番号 - Kelmora", true},
      {"a part of a Japanese title", u"郵便番号 - Kelmora", u"郵便番号", false},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWindow window(Titled(c.title), true);
    EXPECT_EQ(windows_.Find(Titled(c.sought)), c.found ? window.Handle() : platform::kNoWindow);
  }
}

// The windows without a toolkit (OpenTopLevelWindows, for a program that links none) are the
// desktop's: the same shown window is found, a hidden one passed over.
TEST_F(TopLevelWindows, TheWindowsWithoutAToolkitAreTheDesktops) {
  TestWindow shown(Titled(u"Kelmora"), true);
  TestWindow hidden(Titled(u"郵便番号"), false);
  std::unique_ptr<platform::TopLevelWindows> windows = platform::OpenTopLevelWindows();
  EXPECT_EQ(windows->Find(Titled(u"Kelmora")), shown.Handle());
  EXPECT_EQ(windows->Find(Titled(u"Kelmora")), windows_.Find(Titled(u"Kelmora")));
  EXPECT_EQ(windows->Find(Titled(u"郵便番号")), platform::kNoWindow);
}

TEST_F(TopLevelWindows, BringToFrontGivesTheWindowTheFocusOverAnother) {
  TestWindow kelmora(Titled(u"郵便番号 - Kelmora"), true);
  TestWindow other(Titled(u"other"), true);
  other.TakeFocus();
  ASSERT_TRUE(Eventually([&] { return FocusedWindow() == other.Handle(); })) << "the other window has the focus first";

  windows_.BringToFront(windows_.Find(Titled(u"郵便番号 - Kelmora")));
  EXPECT_TRUE(Eventually([&] { return FocusedWindow() == kelmora.Handle(); }, std::chrono::seconds(5)));
}

}  // namespace
