// The checks new national data must pass: the bundled file passes; each fault is refused with
// its reason.
#include <gtest/gtest.h>

#include <functional>

#include "Zips.h"
#include "platform/Utf8.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"
#include "updprobe/NationalCheck.h"

namespace {

using updprobe::CheckNationalFile;

// The bundled file with the first occurrence of from replaced by to.
std::string Bundled(const std::string& from, const std::string& to) {
  std::string bytes = BundledNationalFile();
  std::size_t at = bytes.find(from);
  return bytes.replace(at, from.size(), to);
}

// Every second row: all prefectures still there, half the rows.
std::string EverySecondRow(const std::string& bytes) {
  std::string kept;
  bool keep = true;
  for (std::size_t start = 0, end; start < bytes.size(); start = end + 2, keep = !keep) {
    end = bytes.find("\r\n", start);
    if (keep) kept += bytes.substr(start, end + 2 - start);
  }
  return kept;
}

TEST(NationalCheck, TheBundledFileAndAChangedOnePass) {
  ScratchFolder scratch;
  WriteBytes(scratch / "installed.csv", BundledNationalFile());
  for (const std::string& bytes : {BundledNationalFile(), ChangedNationalFile()}) {
    WriteBytes(scratch / "new.csv", bytes);
    updprobe::NationalCheck check = CheckNationalFile(scratch / "new.csv", scratch / "installed.csv");
    EXPECT_TRUE(check.passed) << platform::UnicodeToUtf8(check.reason);
    EXPECT_EQ(check.rows, 124495);
  }
}

TEST(NationalCheck, FaultyDataIsRefusedWithItsReason) {
  std::string bundled = BundledNationalFile();
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string reason;
  };
  const Case cases[] = {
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
  ScratchFolder scratch;
  WriteBytes(scratch / "installed.csv", bundled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(scratch / "new.csv", c.bytes);
    updprobe::NationalCheck check = CheckNationalFile(scratch / "new.csv", scratch / "installed.csv");
    EXPECT_FALSE(check.passed);
    EXPECT_EQ(platform::UnicodeToUtf8(check.reason), platform::UnicodeToUtf8(c.reason));
  }
}

// The size test compares with what is there; with nothing there, any complete file may come in.
TEST(NationalCheck, WithoutInstalledDataOnlyTheFileItselfCounts) {
  ScratchFolder scratch;
  WriteBytes(scratch / "new.csv", EverySecondRow(BundledNationalFile()));
  EXPECT_TRUE(CheckNationalFile(scratch / "new.csv", scratch / "missing.csv").passed);
}

}  // namespace
