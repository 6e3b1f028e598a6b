// The checks new national and business data must pass: the bundled files pass; each fault is
// refused with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CheckerFolder.h"
#include "Zips.h"
#include "platform/Utf8.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TreeSnapshot.h"
#include "updprobe/NationalCheck.h"

namespace {

using updprobe::CheckNationalFile;

// The bytes with the first occurrence of from replaced by to.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  std::size_t at = bytes.find(from);
  if (at == std::string::npos) throw std::logic_error("nothing to replace");
  return bytes.replace(at, from.size(), to);
}

// The bundled file with the first occurrence of from replaced by to.
std::string Bundled(const std::string& from, const std::string& to) {
  return Replaced(BundledNationalFile(), from, to);
}

// The rows of a national file, each with its CR LF.
std::vector<std::string> Rows(const std::string& bytes) {
  std::vector<std::string> rows;
  for (std::size_t start = 0, end; start < bytes.size(); start = end + 2) {
    end = bytes.find("\r\n", start);
    rows.push_back(bytes.substr(start, end + 2 - start));
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string bytes;
  for (const std::string& row : rows) bytes += row;
  return bytes;
}

// Every second row: all prefectures still there, half the rows.
std::string EverySecondRow(const std::string& bytes) {
  std::vector<std::string> rows = Rows(bytes), kept;
  for (std::size_t i = 0; i < rows.size(); i += 2) kept.push_back(rows[i]);
  return Joined(kept);
}

// Every row twice in a row: the same order and shape, twice the rows.
std::string EveryRowTwice(const std::string& bytes) {
  std::string doubled;
  for (const std::string& row : Rows(bytes)) doubled += row + row;
  return doubled;
}

// The whole rows within the first 2 % of the bytes, and how many they are.
std::string FirstRows(const std::string& bytes) {
  std::string start = bytes.substr(0, bytes.size() / 50);
  return start.erase(start.rfind("\r\n") + 2);
}
int RepeatedRows(const std::string& bytes) {
  std::string start = FirstRows(bytes);
  return static_cast<int>(std::count(start.begin(), start.end(), '\n'));
}

std::string Copies(const std::string& bytes, int count) {
  std::string copies;
  for (int i = 0; i < count; ++i) copies += bytes;
  return copies;
}

// A small national file of the published shape: the first row of each of the 47 prefectures of
// the bundled file, in code order.
std::vector<std::string> FirstRowOfEachPrefecture() {
  std::vector<std::string> first;
  for (const std::string& row : Rows(BundledNationalFile()))
    if (first.empty() || first.back().compare(0, 2, row, 0, 2) != 0) first.push_back(row);
  return first;
}

// Where the prefecture name (field 6) of a row starts: no field before it holds a comma.
std::size_t PrefectureNameStart(const std::string& row) {
  std::size_t at = 0;
  for (int comma = 0; comma < 6; ++comma) at = row.find(',', at) + 1;
  return at + 1;  // after its quote
}

// Row index (0 for 北海道) with its prefecture name, quoted as the file has it, replaced.
std::string Renamed(std::vector<std::string> rows, std::size_t index, const std::u16string& from,
                    const std::string& toAnsi) {
  rows[index] = Replaced(rows[index], "\"" + Ansi(from) + "\"", "\"" + toAnsi + "\"");
  return Joined(rows);
}

struct Case {
  const char* name;
  std::string bytes;
  std::u16string reason;
};

using Check = platform::Result<int> (*)(const std::filesystem::path&, const std::filesystem::path&);

// Checks each case's file against the installed file, or none, and expects its reason.
void ExpectRefusedWithReasons(const std::vector<Case>& cases, const std::string* installed,
                              Check check = CheckNationalFile) {
  ScratchFolder scratch;
  if (installed) WriteBytes(scratch / "installed.csv", *installed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(scratch / "new.csv", c.bytes);
    platform::Result<int> result = check(scratch / "new.csv", scratch / "installed.csv");
    EXPECT_FALSE(result);
    EXPECT_EQ(platform::UnicodeToUtf8(result.Reason()), platform::UnicodeToUtf8(c.reason));
  }
}

TEST(NationalCheck, TheBundledFileAndAChangedOnePass) {
  ScratchFolder scratch;
  WriteBytes(scratch / "installed.csv", BundledNationalFile());
  for (const std::string& bytes : {BundledNationalFile(), ChangedNationalFile()}) {
    WriteBytes(scratch / "new.csv", bytes);
    platform::Result<int> check = CheckNationalFile(scratch / "new.csv", scratch / "installed.csv");
    ASSERT_TRUE(check) << platform::UnicodeToUtf8(check.Reason());
    EXPECT_EQ(*check, 124495);
  }
}

// The small file of the published shape passes when nothing is installed: the cases below fail
// for their fault alone.
TEST(NationalCheck, OneRowOfEachPrefectureInCodeOrderPasses) {
  ScratchFolder scratch;
  WriteBytes(scratch / "new.csv", Joined(FirstRowOfEachPrefecture()));
  platform::Result<int> check = CheckNationalFile(scratch / "new.csv", scratch / "missing.csv");
  ASSERT_TRUE(check) << platform::UnicodeToUtf8(check.Reason());
  EXPECT_EQ(*check, 47);
}

TEST(NationalCheck, FaultyDataIsRefusedWithItsReason) {
  std::string bundled = BundledNationalFile();
  const std::vector<Case> cases = {
      {"a byte-order mark", "\xEF\xBB\xBF" + bundled,
       u"新しいデータがシフトJISのテキストではありません（BOM があります）"},
      {"a byte outside code page 932", Bundled(Ansi(u"札幌市中央区"), "\x80\xA0"),
       u"新しいデータにシフトJISでない文字があります"},
      {"a lead byte without its pair", bundled + "\x82\r\n", u"新しいデータにシフトJISでない文字があります"},
      {"a row of 14 fields", Bundled(",0,0,0,0,0,0\r\n", ",0,0,0,0,0\r\n"),
       u"新しいデータの 1 行目の項目が 15 個ではありません"},
      {"a 6-digit code", Bundled("\"0600000\"", "\"060000\""),
       u"新しいデータの 1 行目の郵便番号が7桁の数字ではありません"},
      {"a prefecture code beyond 47", Bundled("01101,", "48101,"),
       u"新しいデータの 1 行目の都道府県が正しくありません"},
      {"a prefecture missing", bundled.substr(0, bundled.find("\r\n47") + 2),
       u"新しいデータに47都道府県がそろっていません"},
      {"far fewer rows than installed", EverySecondRow(bundled),
       u"新しいデータの件数が今のデータより大幅に少なくなっています"},
      {"not a national file at all", "PK\x03\x04 binary", u"新しいデータの 1 行目の項目が 15 個ではありません"},
  };
  ExpectRefusedWithReasons(cases, &bundled);
}

// The store writes one file per prefecture, named after it, and one per run of rows: a name
// that is not its prefecture's, or a prefecture in two runs, leaves Kelmora without its data.
TEST(NationalCheck, AnythingButThe47PrefecturesInCodeOrderIsRefused) {
  const std::vector<std::string> rows = FirstRowOfEachPrefecture();
  std::vector<std::string> swapped = rows, extra = rows, again = rows, ownNames = rows;
  std::swap(swapped[0], swapped[1]);
  extra.push_back(Replaced(rows[46], "\"" + Ansi(u"沖縄県") + "\"", "\"" + Ansi(u"琉球県") + "\""));
  again.push_back(rows[0]);
  for (std::size_t i = 0; i < ownNames.size(); ++i)
    ownNames[i].insert(PrefectureNameStart(ownNames[i]), std::to_string(i));
  std::u16string notHokkaido = u"新しいデータの 1 行目の都道府県名が「北海道」ではありません";
  const std::vector<Case> cases = {
      {"a slash in the name", Renamed(rows, 0, u"北海道", Ansi(u"北/海道")), notHokkaido},
      {"a backslash in the name", Renamed(rows, 0, u"北海道", Ansi(u"北海道\\")), notHokkaido},
      {"a NUL in the name", Renamed(rows, 0, u"北海道", Ansi(u"北") + std::string(1, '\0') + Ansi(u"海道")),
       notHokkaido},
      {"an escape sequence in the name", Renamed(rows, 0, u"北海道", "\x1b[2J" + Ansi(u"北海道")), notHokkaido},
      {"a bell in the name", Renamed(rows, 0, u"北海道", Ansi(u"北海道") + "\a"), notHokkaido},
      {"an empty name", Renamed(rows, 0, u"北海道", ""), notHokkaido},
      {"a name of blanks", Renamed(rows, 0, u"北海道", Ansi(u" 　")), notHokkaido},
      {"a name of 300 bytes", Renamed(rows, 0, u"北海道", std::string(300, 'A')), notHokkaido},
      {"the name of another prefecture", Renamed(rows, 1, u"青森県", Ansi(u"北海道")),
       u"新しいデータの 2 行目の都道府県名が「青森県」ではありません"},
      {"a 48th name", Joined(extra), u"新しいデータの 48 行目の都道府県名が「沖縄県」ではありません"},
      {"every row a name of its own", Joined(ownNames), notHokkaido},
      {"a prefecture in two runs", Joined(again), u"新しいデータの 48 行目で「北海道」の行が2か所に分かれています"},
      {"two prefectures out of code order", Joined(swapped),
       u"新しいデータの 2 行目の都道府県がコードの順に並んでいません"},
  };
  ExpectRefusedWithReasons(cases, nullptr);
}

// Copies of the national file, whole or row by row, could outgrow any genuine file and make
// every later update look far too small.
TEST(NationalCheck, CopiesOfTheDataAreRefused) {
  std::string bundled = BundledNationalFile();
  const std::vector<Case> cases = {
      {"two copies", Copies(bundled, 2), u"新しいデータが今のデータより大幅に大きくなっています"},
      {"every row twice", EveryRowTwice(bundled), u"新しいデータが今のデータより大幅に大きくなっています"},
      {"the rows of 北海道 again at the end", bundled + bundled.substr(0, bundled.find("\r\n02") + 2),
       u"新しいデータの 124496 行目で「北海道」の行が2か所に分かれています"},
      {"half the rows, each twice", EveryRowTwice(EverySecondRow(bundled)),
       u"新しいデータに同じ内容の行が多すぎます（62384 行）"},
  };
  ExpectRefusedWithReasons(cases, &bundled);
  ExpectRefusedWithReasons({cases[0]}, nullptr);
}

// What a bad install left cannot lock out the genuine data: the rows are compared with the
// published file's at most, and the size with the published file's at least.
TEST(NationalCheck, ABadInstallDoesNotRaiseTheBar) {
  ScratchFolder scratch;
  WriteBytes(scratch / "installed.csv", Copies(BundledNationalFile(), 3));
  WriteBytes(scratch / "new.csv", ChangedNationalFile());
  platform::Result<int> check = CheckNationalFile(scratch / "new.csv", scratch / "installed.csv");
  EXPECT_TRUE(check) << platform::UnicodeToUtf8(check.Reason());

  WriteBytes(scratch / "installed.csv", Joined(FirstRowOfEachPrefecture()));
  check = CheckNationalFile(scratch / "new.csv", scratch / "installed.csv");
  EXPECT_TRUE(check) << platform::UnicodeToUtf8(check.Reason());
}

// Each installed file is the bound of none after it: files each a little under one and a half
// times the last would grow without end.
TEST(NationalCheck, TheSizeBoundDoesNotGrowWithTheInstalledFile) {
  std::string bundled = BundledNationalFile();
  std::string larger = bundled + bundled.substr(0, bundled.size() * 45 / 100);
  larger.erase(larger.rfind("\r\n") + 2);
  const std::vector<Case> cases = {
      {"one and six tenths", larger + bundled.substr(0, bundled.size() * 15 / 100),
       u"新しいデータが今のデータより大幅に大きくなっています"},
  };
  ExpectRefusedWithReasons(cases, &larger);
}

// The size test compares with what is there; with nothing there, any complete file may come in.
TEST(NationalCheck, WithoutInstalledDataOnlyTheFileItselfCounts) {
  ScratchFolder scratch;
  WriteBytes(scratch / "new.csv", EverySecondRow(BundledNationalFile()));
  EXPECT_TRUE(CheckNationalFile(scratch / "new.csv", scratch / "missing.csv"));
}

// As a user meets it: --install refuses a file the store cannot split, says why, and leaves the
// data alone; after a bad install of an earlier version the genuine data comes in again.
TEST(NationalCheckOnInstall, RefusesAPrefectureNameThatIsNoFileName) {
  CheckerFolder folder;
  WriteBytes(folder.Root() + "/KEN_ALL.CSV", Bundled("\"" + Ansi(u"北海道") + "\"", "\"" + Ansi(u"../北海道") + "\""));
  TreeSnapshot before = folder.DataSnapshot();
  EXPECT_EQ(folder.Run("http://127.0.0.1:9/unused", {"--install", folder.Root() + "/KEN_ALL.CSV"}), 3);
  EXPECT_NE(folder.Output().find("新しいデータの 1 行目の都道府県名が「北海道」ではありません"), std::string::npos)
      << folder.Output();
  EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
}

TEST(NationalCheckOnInstall, InstallsGenuineDataOverCopiesOfIt) {
  CheckerFolder folder;
  WriteBytes(folder.Data() + "/KEN_ALL.CSV", Copies(BundledNationalFile(), 3));
  WriteZip(folder.Root() + "/ken_all.zip", {{"KEN_ALL.CSV", ChangedNationalFile(), kDecember2026}});
  EXPECT_EQ(folder.Run("http://127.0.0.1:9/unused", {"--install", folder.Root() + "/ken_all.zip"}), 0)
      << folder.Output();
  EXPECT_EQ(ReadBytes(folder.Data() + "/KEN_ALL.CSV"), ChangedNationalFile());
}

// The business file is read by the same rule and has a shape of its own: 13 fields, the code in
// the eighth.
TEST(BusinessCheck, TheBundledFileAndAChangedOnePassFaultyOnesAreRefused) {
  ScratchFolder scratch;
  std::string bundled = BundledBusinessFile();
  WriteBytes(scratch / "installed.csv", bundled);
  for (const std::string& bytes : {bundled, ChangedBusinessFile()}) {
    WriteBytes(scratch / "new.csv", bytes);
    platform::Result<int> check = updprobe::CheckBusinessFile(scratch / "new.csv", scratch / "installed.csv");
    EXPECT_TRUE(check) << platform::UnicodeToUtf8(check.Reason());
  }
  const std::vector<Case> cases = {
      {"a byte-order mark", "\xEF\xBB\xBF" + bundled,
       u"新しいデータがシフトJISのテキストではありません（BOM があります）"},
      {"a byte outside code page 932", Replaced(bundled, Ansi(u"札幌市中央区"), "\x80\xA0"),
       u"新しいデータにシフトJISでない文字があります"},
      {"a row of 12 fields", Replaced(bundled, ",0,0,0\r\n", ",0,0\r\n"),
       u"新しいデータの 1 行目の項目が 13 個ではありません"},
      {"rows of the national file", BundledNationalFile().substr(0, BundledNationalFile().find("\r\n02") + 2),
       u"新しいデータの 1 行目の項目が 13 個ではありません"},
      {"every row twice", EveryRowTwice(bundled), u"新しいデータが今のデータより大幅に大きくなっています"},
      {"the first 2 % of the rows again", bundled + FirstRows(bundled),
       u"新しいデータに同じ内容の行が多すぎます（" + platform::Utf8ToUnicode(std::to_string(RepeatedRows(bundled))) +
           u" 行）"},
      {"a 6-digit code", Replaced(bundled, "\"0608406\"", "\"060840\""),
       u"新しいデータの 1 行目の郵便番号が7桁の数字ではありません"},
      {"a code that is not digits", Replaced(bundled, "\"0608406\"", "\"060-840\""),
       u"新しいデータの 1 行目の郵便番号が7桁の数字ではありません"},
      {"far fewer rows than installed", EverySecondRow(bundled),
       u"新しいデータの件数が今のデータより大幅に少なくなっています"},
      {"nothing", "", u"新しいデータに行がありません"},
  };
  ExpectRefusedWithReasons(cases, &bundled, updprobe::CheckBusinessFile);
}

TEST(BusinessCheck, WithoutAnInstalledFileThereIsNoFloor) {
  ScratchFolder scratch;
  WriteBytes(
      scratch / "new.csv",
      BusinessFileBytes({{u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"}}));
  platform::Result<int> check = updprobe::CheckBusinessFile(scratch / "new.csv", scratch / "missing.csv");
  ASSERT_TRUE(check) << platform::UnicodeToUtf8(check.Reason());
  EXPECT_EQ(*check, 1);
}

}  // namespace
