// A store on a national file written by the test, in a scratch program folder, with message
// boxes and quit requests recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/LineList.h"
#include "platform/Utf8.h"
#include "store/SearchProgram.h"
#include "tests/support/LineListContent.h"
#include "tests/support/NationalFile.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScratchFolder.h"

class StoreTest : public ::testing::Test {
 protected:
  static constexpr platform::WindowHandle kOwner = 0x4711;

  // Writes the national file, creates the store and runs the split.
  void Split(const std::vector<NationalRow>& rows) { SplitBytes(NationalFile(rows)); }
  void SplitBytes(const std::string& nationalFile) {
    WriteBytes(base / "data/KEN_ALL.CSV", nationalFile);
    store = std::make_unique<SearchProgram>(kOwner, base.Path());
    listText = store->BuildPrefectureFiles();
  }

  std::string PrefectureFolder() const { return base / "data/prefectures"; }
  std::string PrefectureFile(const std::string& name) const { return PrefectureFolder() + "/" + name + ".dat"; }

  // The one box shown so far must be the fatal report of className, owned by owner.
  void ExpectFatalReport(std::u16string_view className, platform::WindowHandle owner) {
    ASSERT_EQ(recorders.boxes.shown.size(), 1u);
    const platform::MessageBoxRequest& box = recorders.boxes.shown[0];
    EXPECT_TRUE(box.text.ends_with(FatalReportTail(className))) << platform::UnicodeToUtf8(box.text);
    EXPECT_EQ(box.caption, u"例外 - Kelmora");
    EXPECT_EQ(box.icon, platform::MessageIcon::Error);
    EXPECT_EQ(box.owner, owner);
    EXPECT_FALSE(box.topmost);
    EXPECT_EQ(recorders.application.quitRequests, 1);
  }
  void ExpectNoReport() {
    EXPECT_TRUE(recorders.boxes.shown.empty());
    EXPECT_EQ(recorders.application.quitRequests, 0);
  }

  ScratchFolder base;
  Recorders recorders;
  std::unique_ptr<SearchProgram> store;
  std::string listText;
};
