// The runs of national rows that make one town area: a bracket opened on one row and closed on a
// later row of the same code joins them; anything else starts a new town area.
#include <gtest/gtest.h>

#include "platform/text/AnsiText.h"
#include "platform/text/TownAreaRows.h"
#include "tests/support/NationalFile.h"

namespace {

platform::LineList Rows(const std::vector<NationalRow>& rows) {
  platform::LineList list;
  for (const NationalRow& row : rows) list.Add(NationalLine(row));
  return list;
}

std::u16string Joined(const platform::LineList& rows, const platform::TownAreaRun& run) {
  return platform::AnsiToUnicode(platform::JoinedTownArea(rows, run));
}

TEST(TownAreaRowsTest, ABracketOpenUntilALaterRowOfTheSameCodeJoinsTheRows) {
  platform::LineList rows = Rows({
      {u"0392300", u"青森県", u"上北郡六戸町", u"以下に掲載がない場合"},
      {u"0330071", u"青森県", u"上北郡六戸町", u"犬落瀬（内金矢、内山、"},
      {u"0330071", u"青森県", u"上北郡六戸町", u"下淋代、高森、"},
      {u"0330071", u"青森県", u"上北郡六戸町", u"柳町、大曲）"},
      {u"0330071", u"青森県", u"上北郡六戸町", u"折茂"},  // same code, a town area of its own
      {u"0392371", u"青森県", u"上北郡六戸町", u"犬落瀬（その他）"},
  });
  std::vector<platform::TownAreaRun> runs = platform::TownAreaRuns(rows);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].first, 1);
  EXPECT_EQ(runs[1].count, 3);
  EXPECT_EQ(runs[1].code, "0330071");
  EXPECT_EQ(Joined(rows, runs[1]), u"犬落瀬（内金矢、内山、下淋代、高森、柳町、大曲）");
  EXPECT_EQ(Joined(rows, runs[2]), u"折茂");
  EXPECT_EQ(Joined(rows, runs[3]), u"犬落瀬（その他）");
}

TEST(TownAreaRowsTest, AnotherCodeOrAShortRowEndsAnOpenTownArea) {
  platform::LineList rows = Rows({
      {u"0295503", u"岩手県", u"和賀郡西和賀町", u"湯田（第１地割、"},
      {u"0295504", u"岩手県", u"和賀郡西和賀町", u"沢内（第１４地割、"},
  });
  rows.Add("\"0295504\",\"short row\"");
  rows.Add(NationalLine({u"0295504", u"岩手県", u"和賀郡西和賀町", u"第１５地割）"}));
  std::vector<platform::TownAreaRun> runs = platform::TownAreaRuns(rows);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(Joined(rows, runs[0]), u"湯田（第１地割、");
  EXPECT_EQ(Joined(rows, runs[1]), u"沢内（第１４地割、");
  EXPECT_EQ(runs[2].first, 3);
  EXPECT_EQ(runs[2].count, 1);
}

}  // namespace
