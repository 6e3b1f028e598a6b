// The sorted name table: the longest name of a group that starts a text, in that group only.
#include <gtest/gtest.h>

#include <vector>

#include "address/NameTable.h"

namespace {

struct Found {
  std::vector<std::uint32_t> values;
  std::size_t length = 0;
};

Found Look(const address::NameTable& table, std::uint32_t group, std::u16string_view text, bool wholeNumbers = false) {
  Found found;
  std::span<const std::uint32_t> values = table.Longest(group, text, found.length, wholeNumbers);
  found.values.assign(values.begin(), values.end());
  return found;
}

address::NameTable Towns() {
  address::NameTable table;
  table.Add(1, u"本町", 10);
  table.Add(1, u"本町通", 11);
  table.Add(1, u"本", 12);
  table.Add(1, u"共栄第1", 13);
  table.Add(1, u"本町通東西南北", 16);
  table.Add(2, u"本町通東", 20);
  table.Add(1, u"本町", 14);  // a second row of the same name
  table.Add(1, u"本町", 10);  // the same row again
  table.Add(1, u"", 15);      // no name: never found
  table.Add(4, u"本", 40);
  table.Add(4, u"本町通", 41);
  table.Add(4, u"3", 42);
  table.Seal();
  return table;
}

TEST(NameTableTest, FindsTheLongestNameOfTheGroupThatStartsTheText) {
  const address::NameTable table = Towns();
  struct Case {
    std::uint32_t group;
    std::u16string text;
    std::vector<std::uint32_t> values;
    std::size_t length;
  };
  const Case kCases[] = {
      {1, u"本町通東1-2", {11}, 3},  // the name of group 2 is not group 1's
      {2, u"本町通東1-2", {20}, 4},
      {1, u"本町1丁目", {10, 14}, 2},  // every row of the name, in the order added, once
      {1, u"本郷", {12}, 1},
      {1, u"本", {12}, 1},
      {1, u"本町通", {11}, 3},  // the whole text is a name
      // The one longer name left differs, or the text ends inside it: the shorter name holds.
      {1, u"本町西", {10, 14}, 2},
      {1, u"本町通東西南", {11}, 3},
      {1, u"本町通東西南北1", {16}, 7},
      {2, u"本町", {}, 0},    // a longer name only
      {4, u"本町", {40}, 1},  // of the names that start with both characters, a longer one only
      {1, u"新町", {}, 0},
      {3, u"本町", {}, 0},  // a group with no names
      {1, u"", {}, 0},
  };
  for (const Case& c : kCases) {
    Found found = Look(table, c.group, c.text);
    EXPECT_EQ(found.values, c.values) << c.group << ' ' << c.text.size();
    EXPECT_EQ(found.length, c.length) << c.group << ' ' << c.text.size();  // left alone when none is found
  }
}

TEST(NameTableTest, WithWholeNumbersANameNeverEndsInsideANumber) {
  const address::NameTable table = Towns();
  EXPECT_EQ(Look(table, 1, u"共栄第1-2", true).values, std::vector<std::uint32_t>{13});
  EXPECT_EQ(Look(table, 1, u"共栄第1", true).values, std::vector<std::uint32_t>{13});
  EXPECT_TRUE(Look(table, 1, u"共栄第12", true).values.empty());
  // A name of one character, found by a look-up of its own.
  EXPECT_EQ(Look(table, 4, u"3-1", true).values, std::vector<std::uint32_t>{42});
  EXPECT_TRUE(Look(table, 4, u"31", true).values.empty());
  EXPECT_EQ(Look(table, 1, u"共栄第12").values, std::vector<std::uint32_t>{13});
}

TEST(NameTableTest, ManyGroupsAndNamesStayApart) {
  // Enough names that the table by group and first character has to step past taken slots.
  address::NameTable table;
  for (std::uint32_t group = 0; group < 300; ++group)
    for (char16_t first = u'ア'; first < u'ア' + 40; ++first)
      table.Add(group, std::u16string{first, static_cast<char16_t>(u'0' + group % 10)}, group * 100 + (first - u'ア'));
  table.Seal();
  for (std::uint32_t group = 0; group < 300; group += 7) {
    for (char16_t first = u'ア'; first < u'ア' + 40; first += 3) {
      std::u16string text{first, static_cast<char16_t>(u'0' + group % 10), u'x'};
      EXPECT_EQ(Look(table, group, text).values, std::vector<std::uint32_t>{group * 100 + (first - u'ア')});
      text[1] = static_cast<char16_t>(u'0' + (group + 1) % 10);
      EXPECT_TRUE(Look(table, group, text).values.empty());
    }
  }
}

}  // namespace
