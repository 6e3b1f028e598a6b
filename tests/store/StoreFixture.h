// A store on a national file written by the test, in a scratch program folder, with message
// boxes and quit requests recorded. The temporary folder, where the store makes its prefecture
// folder, is <program folder>/tmp.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Utf8.h"
#include "platform/text/LineList.h"
#include "store/SearchProgram.h"
#include "tests/support/LineListContent.h"
#include "tests/support/NationalFile.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

class StoreTest : public ::testing::Test {
 protected:
  static constexpr platform::WindowHandle kOwner = 0x4711;

  StoreTest() {
    std::filesystem::create_directory(Temp());
    environment.Set("XDG_RUNTIME_DIR", Temp());
    environment.Set("TMPDIR", Temp());
    environment.Set("TMP", Temp());  // what Windows takes its temporary folder from
  }

  // Writes the national file, creates the store and runs the split.
  void Split(const std::vector<NationalRow>& rows) { SplitBytes(NationalFile(rows)); }
  void SplitBytes(const std::string& nationalFile) {
    WriteBytes(base / "data/KEN_ALL.CSV", nationalFile);
    NewStore();
    listText = store->BuildPrefectureFiles();
  }
  // A store of its own, its prefecture folder noted.
  void NewStore() {
    store = std::make_unique<SearchProgram>(kOwner, base.Path());
    std::u8string utf8 = store->PrefectureFolder().u8string();  // the tests' paths are UTF-8 text
    prefectureFolder.assign(utf8.begin(), utf8.end());
  }

  std::string Temp() const { return base / "tmp"; }
  // The prefecture folder of the last store made, also once it is gone.
  std::string PrefectureFolder() const { return prefectureFolder; }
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
  ScopedEnvironment environment;
  Recorders recorders;
  std::unique_ptr<SearchProgram> store;
  std::string listText;
  std::string prefectureFolder;
};
