// The database line of about.dat: replaced in place, or added after the version line, with
// every other byte and the file's code page and line ends kept.
#include <gtest/gtest.h>

#include "tests/support/NationalFile.h"
#include "updprobe/AboutLine.h"

namespace {

using updprobe::DatabaseLine;
using updprobe::DatabaseLineOf;
using updprobe::WithDatabaseLine;

TEST(AboutLine, TheLineNamesTheMonthInCodePage932) {
  EXPECT_EQ(DatabaseLine(2026, 12), Ansi(u"郵便番号データ 2026年12月版"));
  EXPECT_EQ(DatabaseLine(2027, 1), Ansi(u"郵便番号データ 2027年1月版"));
}

TEST(AboutLine, OnlyTheDatabaseLineChanges) {
  const std::string line = Ansi(u"郵便番号データ 2026年12月版");
  const std::string version = Ansi(u"Kelmora バージョン 1.0.0");
  struct Case {
    const char* name;
    std::string before;
    std::optional<std::string> after;
  };
  const Case cases[] = {
      {"CR LF", version + "\r\n" + Ansi(u"郵便番号データ 2026年11月版") + "\r\n", version + "\r\n" + line + "\r\n"},
      {"LF, no end", version + "\n" + Ansi(u"古い"), version + "\n" + line},
      {"empty lines before and between", "\r\n\r\n" + version + "\r\n\r\nold\r\n",
       "\r\n\r\n" + version + "\r\n\r\n" + line + "\r\n"},
      {"later lines stay", version + "\r\nold\r\nthird\r\n", version + "\r\n" + line + "\r\nthird\r\n"},
      {"a version line alone", version + "\r\n", version + "\r\n" + line + "\r\n"},
      {"a version line without its end", version, version + "\n" + line + "\n"},
      {"no line at all", "\r\n\r\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> after = WithDatabaseLine(c.before, line);
    EXPECT_EQ(after, c.after);
    if (after) {
      EXPECT_EQ(DatabaseLineOf(*after), line);
    }
  }
}

// The about box keeps the first 511 bytes of the file, carriage returns not counted: a line past
// them is one it never shows, so the checker neither reports nor replaces it.
TEST(AboutLine, LinesAreTheAboutBoxsOwn) {
  const std::string line = Ansi(u"郵便番号データ 2026年12月版");
  const std::string longVersion(511, 'v');
  EXPECT_EQ(DatabaseLineOf(longVersion + "\r\nold\r\n"), "");
  EXPECT_EQ(DatabaseLineOf(std::string(505, '\r') + "v\r\nold\r\n"), "old");
  EXPECT_EQ(DatabaseLineOf("v\r\n\x1A"
                           "old\r\n"),
            "");
  EXPECT_EQ(WithDatabaseLine("v\r\n\x1A"
                             "old\r\n",
                             line),
            "v\r\n" + line +
                "\r\n\x1A"
                "old\r\n");
}

}  // namespace
