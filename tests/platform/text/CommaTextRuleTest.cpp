// Splitting one line into fields, and asking a list for a field it does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/text/LineList.h"
#include "tests/support/LineListContent.h"
#include "tests/support/NationalFile.h"

namespace {

using platform::LineList;

TEST(CommaTextRule, SplitsALineIntoFields) {
  struct SplitCase {
    std::string line;
    std::vector<std::string> fields;
  };
  const SplitCase cases[] = {
      {"a,b", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"a,,", {"a", "", ""}},
      {"a, ", {"a"}},
      {",a", {"", "a"}},
      {",", {"", ""}},
      {"", {}},
      {" \t ", {}},
      {"a b,c", {"a", "b", "c"}},
      {"a , b", {"a", "b"}},
      {" a\t,\x01"
       "b\x1F",
       {"a", "b"}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"a,b\"", {"a,b"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"\"", {""}},
      {"\"\",\"\"", {"", ""}},
      {"\"ab\"cd,e", {"ab", "cd", "e"}},
      {"ab\"cd", {"ab\"cd"}},
      {"\"abc", {"abc"}},
      {"\"a\"\"", {"a\""}},
      {Ansi(u"北海道,札幌市"), {Ansi(u"北海道"), Ansi(u"札幌市")}},
      {Ansi(u"札幌市　中央区"), {Ansi(u"札幌市　中央区")}},              // ideographic space
      {Ansi(u"札幌市，中央区"), {Ansi(u"札幌市，中央区")}},              // full-width comma
      {Ansi(u"ソ表,ポ,ァ"), {Ansi(u"ソ表"), Ansi(u"ポ"), Ansi(u"ァ")}},  // trail bytes '\\', '|', '@'
      {Ansi(u"\"ソ\"\"表\""), {Ansi(u"ソ\"表")}},
      {Ansi(u"0600000,札幌市,A B"), {"0600000", Ansi(u"札幌市"), "A", "B"}},
      // Fields longer than the sixteen bytes looked at together, with the byte that ends them
      // on either side of such a block's edge.
      {std::string(20, 'a') + "," + std::string(17, 'b'), {std::string(20, 'a'), std::string(17, 'b')}},
      {std::string(16, 'a') + " b", {std::string(16, 'a'), "b"}},
      {std::string(15, 'a') + "\t" + std::string(18, 'b'), {std::string(15, 'a'), std::string(18, 'b')}},
      {std::string("a\0b", 3) + std::string(20, 'c') + ",d", {std::string("a\0b", 3) + std::string(20, 'c'), "d"}},
      {"\"" + std::string(20, 'x') + "\"\"" + std::string(20, 'y') + "\",z",
       {std::string(20, 'x') + "\"" + std::string(20, 'y'), "z"}},
      {std::string(20, 'a') + ",\"b\"\"\",\"" + std::string(18, 'c'),
       {std::string(20, 'a'), "b\"", std::string(18, 'c')}},
  };
  // A split in place gives the same fields as a split of a copy.
  const struct {
    const char* name;
    void (LineList::*split)(std::string_view, int);
  } ways[] = {{"copied", &LineList::SetCommaText}, {"in place", &LineList::SetCommaTextInPlace}};
  for (const auto& way : ways) {
    for (const SplitCase& c : cases) {
      SCOPED_TRACE(std::string(way.name) + " " + testing::PrintToString(c.line));
      LineList list;
      list.Add("stale");
      (list.*way.split)(c.line, std::numeric_limits<int>::max());
      EXPECT_EQ(Lines(list), c.fields);
      // With a field limit, the split gives exactly the first fields of the whole split.
      for (std::size_t limit = 0; limit <= c.fields.size() + 1; ++limit) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        (list.*way.split)(c.line, static_cast<int>(limit));
        const std::size_t kept = std::min(limit, c.fields.size());
        EXPECT_EQ(Lines(list), std::vector<std::string>(c.fields.begin(), c.fields.begin() + kept));
      }
    }
  }
}

// The fields of a split in place are the line's own bytes, until the list changes: then the
// fields are its own, and the line may go.
TEST(CommaTextRule, ASplitInPlaceReadsTheLineWhereItStands) {
  std::string line = "0600000,\"a\",b";
  LineList list;
  list.SetCommaTextInPlace(line);
  EXPECT_EQ(list[1].data(), line.data() + 9);
  list.Add("c");
  line.assign(line.size(), 'x');
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"0600000", "a", "b", "c"}));
  // A doubled quote's value is not in the line: such a line is split from a copy.
  std::string quoted = "\"a\"\"b\",c";
  list.SetCommaTextInPlace(quoted);
  quoted.assign(quoted.size(), 'x');
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a\"b", "c"}));
}

TEST(CommaTextRule, AFieldThatTheSplitDidNotProduceRaisesEStringListError) {
  struct IndexCase {
    std::string line;
    int index;
    std::vector<std::u16string> messageParts;
  };
  const IndexCase cases[] = {
      {"a,b,c", 3, {u"3", u"0 ～ 2"}},
      {"a,b,c", 8, {u"8", u"0 ～ 2"}},
      {"a,b,c", -1, {u"-1", u"0 ～ 2"}},
      {"", 0, {u"0", u"リストは空です"}},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.line + " [" + std::to_string(c.index) + "]");
    LineList list;
    list.SetCommaText(c.line);
    try {
      (void)list[c.index];
      ADD_FAILURE() << "no error";
    } catch (const platform::EStringListError& error) {
      EXPECT_EQ(error.ClassName(), u"EStringListError");
      for (const std::u16string& part : c.messageParts)
        EXPECT_NE(error.Message().find(part), std::u16string::npos) << testing::PrintToString(part);
    }
  }
}

}  // namespace
