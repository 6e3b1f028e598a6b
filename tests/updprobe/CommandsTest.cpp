// updprobe --install and --status, as people and scripts use them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "CheckerFolder.h"
#include "Zips.h"
#include "platform/SingleInstance.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

constexpr char kNoSource[] = "http://127.0.0.1:9/unused";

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
      EXPECT_EQ(ReadBytes(folder.Data() + "/KEN_ALL.CSV"), ChangedNationalFile());
      EXPECT_EQ(ReadBytes(folder.Data() + "/KEN_ALL.CSV.previous"), BundledNationalFile());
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
  platform::SingleInstanceGuard kelmora("Kelmora");
  ASSERT_EQ(kelmora.State(), platform::GuardState::Held);
  EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/ken_all.zip"}), 5);
  EXPECT_NE(folder.Output().find("「Kelmora」が起動しています"), std::string::npos) << folder.Output();
  EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
}

TEST(StatusCommand, TellsTheDataTheLastCheckAndItsOutcome) {
  struct Case {
    std::string name;
    std::function<void(const CheckerFolder&)> before;
    std::string expected;
  };
  const Case cases[] = {
      {"before any check", [](const CheckerFolder&) {},
       "データ: 郵便番号データ 2026年11月版\n件数: 124495\n最終確認: まだ確認していません\n結果: なし\n"
       "更新元: " +
           std::string(kNoSource) + "\n"},
      {"after an install by hand",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
         ASSERT_EQ(f.Run(kNoSource, {"--install", f.Root() + "/ken_all.zip"}), 0);
       },
       "データ: 郵便番号データ 2026年12月版\n件数: 124495\n最終確認: まだ確認していません\n"
       "結果: 2026年12月版に更新しました（--install）\n更新元: " +
           std::string(kNoSource) + "\n"},
      {"after a failed check",
       [](const CheckerFolder& f) {
         f.CreateHandshake();
         ASSERT_EQ(f.Run(kNoSource), 2);
       },
       ""},
      {"without data", [](const CheckerFolder& f) { fs::remove_all(f.Data()); },
       "データ: 不明\n件数: 読めません\n最終確認: まだ確認していません\n結果: なし\n更新元: " + std::string(kNoSource) +
           "\n"},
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
