/*
 * Runs small tables through ConvertRows against fake lookups and checks the results. Columns holds
 * the direction, the address columns and the code column, which is -1 where none is used. The
 * number before it is the first row to convert, and results[0] belongs to that row. An optional
 * callback gets the number of results done and ends the run by returning false. OutputRows later
 * pairs results with table rows in that same order.
 */
#include "addresslist/Conversion.h"

#include <gtest/gtest.h>

#include <atomic>

#include "FakeLookup.h"
#include "addresslist/Output.h"

namespace {

using address::Verdict;
using addresslist::Agreement;
using addresslist::Columns;
using addresslist::Direction;
using addresslist::Table;

// Full-width digits, the postal mark, outer spaces and a hyphen after the third digit are
// accepted. Six bare digits get back the leading zero that spreadsheets drop, so 600000 becomes
// 0600000, but the hyphenated 60-0000 gives no code.
TEST(ConversionTest, ReadsCodesAsPeopleWriteThem) {
  const struct {
    std::u16string text;
    std::optional<std::string> code;
  } cases[] = {
      {u"1000005", "1000005"},     {u"100-0005", "1000005"},
      {u"〒100-0005", "1000005"},  {u" １００ー０００５ ", "1000005"},
      {u"600000", "0600000"},      {u"60-0000", std::nullopt},
      {u"10000051", std::nullopt}, {u"100-0005 東京都", std::nullopt},
      {u"", std::nullopt},         {u"-1000005", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(addresslist::SevenDigits(c.text), c.code);
  }
}

TEST(ConversionTest, EveryRowGetsAResultInTheTablesOrder) {
  FakeLookup lookup = FakeLookup::Sample();
  // FakeLookup finds exact text only, so the address joined from two cells, with its space, needs
  // an entry of its own.
  lookup.readings[u"東京都 千代田区丸の内1-1"] = lookup.readings[u"東京都千代田区丸の内1-1"];
  // The address in two columns; a short row and an empty one stay rows of their own.
  const Table table = {{u"名前", u"都道府県", u"住所"},
                       {u"A", u"東京都", u"千代田区丸の内1-1"},
                       {u"B"},
                       {u"C", u"", u"府中市本町"},
                       {u""}};
  Columns columns{Direction::AddressToCode, {1, 2}, -1};
  // Row B ends before both address columns and still gets a result. In row C the empty cell must
  // add no space before 府中市本町, or the lookup would not find it.
  std::vector<addresslist::RowResult> results = addresslist::ConvertRows(lookup, table, 1, columns);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].reading.verdict, Verdict::Match);  // joined with a space
  EXPECT_EQ(results[1].reading.reason, address::Reason::BadInput);
  EXPECT_EQ(results[2].reading.verdict, Verdict::Ambiguous);
  EXPECT_EQ(results[3].reading.verdict, Verdict::None);
  EXPECT_EQ(addresslist::AddressOf(table[1], {1, 2}), u"東京都 千代田区丸の内1-1");
}

TEST(ConversionTest, StopsWhereItIsToldToAndKeepsWhatItDid) {
  const FakeLookup lookup = FakeLookup::Sample();
  Table table(1000, addresslist::Row{u"府中市本町"});
  std::vector<std::size_t> asked;
  // The callback allows the step at 0 and stops the run at kRowsPerStep. The 1000 rows must exceed
  // one step, as the callback is not asked again after the last row.
  auto results = addresslist::ConvertRows(lookup, table, 0, {Direction::AddressToCode, {0}, -1}, [&](std::size_t done) {
    asked.push_back(done);
    return done < addresslist::kRowsPerStep;
  });
  EXPECT_EQ(results.size(), addresslist::kRowsPerStep);
  EXPECT_EQ(asked, (std::vector<std::size_t>{0, addresslist::kRowsPerStep}));
}

// Reads a row's text, its number, back as its code; reads counts the rows read, from every thread.
struct NumberLookup : addresslist::Lookup {
  mutable std::atomic<std::size_t> reads{0};

  address::Reading Read(std::u16string_view text) const override {
    ++reads;
    address::Reading reading;
    reading.verdict = Verdict::Match;
    reading.codes = {std::string(text.begin(), text.end())};
    return reading;
  }
  std::vector<address::CodePlace> PlacesOf(std::string_view) const override { return {}; }
};

// count rows, each its number as its only cell.
Table NumberedRows(std::size_t count) {
  Table table;
  for (std::size_t i = 0; i < count; ++i) {
    std::string number = std::to_string(i);
    table.push_back({std::u16string(number.begin(), number.end())});
  }
  return table;
}

TEST(ConversionTest, ALongTableGivesWhatRowByRowGivesInItsOrder) {
  NumberLookup lookup;
  // Starting at row 1 leaves 20 * kRowsPerStep + 16 rows, which is 20 full steps and a short one.
  // The callback is asked before each, so 21 times, and not at the end.
  const Table table = NumberedRows(20 * addresslist::kRowsPerStep + 17);
  const Columns columns{Direction::AddressToCode, {0}, -1};
  std::vector<std::size_t> asked;
  auto results = addresslist::ConvertRows(lookup, table, 1, columns, [&](std::size_t done) {
    asked.push_back(done);
    return true;
  });
  ASSERT_EQ(results.size(), table.size() - 1);
  for (std::size_t i = 0; i < results.size(); ++i)
    ASSERT_EQ(results[i].reading.codes, addresslist::ConvertRow(lookup, table[i + 1], columns).reading.codes) << i;
  ASSERT_EQ(asked.size(), 21u);
  for (std::size_t step = 0; step < asked.size(); ++step) EXPECT_EQ(asked[step], step * addresslist::kRowsPerStep);
}

TEST(ConversionTest, ACancelStopsTheWorkersSoon) {
  NumberLookup lookup;
  // The stop test above needs a step of fewer than 1000 rows, so the 12 steps allowed below stay
  // under 12000 reads, and a run through all 100000 rows would be noticed.
  const Table table = NumberedRows(100000);
  auto results = addresslist::ConvertRows(lookup, table, 0, {Direction::AddressToCode, {0}, -1},
                                          [&](std::size_t done) { return done < 2 * addresslist::kRowsPerStep; });
  ASSERT_EQ(results.size(), 2 * addresslist::kRowsPerStep);
  for (std::size_t i = 0; i < results.size(); ++i) ASSERT_EQ(results[i].reading.codes, std::vector{std::to_string(i)});
  // Workers run a few steps ahead of the last one let go, never through the table.
  EXPECT_LE(lookup.reads.load(), 12 * addresslist::kRowsPerStep);
}

TEST(ConversionTest, ACodeGivesItsPlacesAndSeveralPlacesAreListed) {
  const FakeLookup lookup = FakeLookup::Sample();
  const Table table = {{u"100-0005"}, {u"9071801"}, {u"1234567"}, {u"電話 03-1234"}};
  // 100-0005 is reduced to its digits before the lookup. The two places of 9071801 share a city,
  // which is given once, while their town areas are joined with ／. 1234567 is well formed but has
  // no place, hence Unlisted; text that is no code is BadInput.
  auto results = addresslist::ConvertRows(lookup, table, 0, {Direction::CodeToAddress, {}, 0});
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].reading.verdict, Verdict::Match);
  EXPECT_EQ(results[0].reading.townArea, u"丸の内");
  EXPECT_EQ(results[1].reading.verdict, Verdict::Ambiguous);
  EXPECT_EQ(results[1].reading.city, u"八重山郡与那国町");
  EXPECT_EQ(results[1].reading.townArea, u"与那国／与那国（その他）");
  EXPECT_EQ(results[2].reading.reason, address::Reason::Unlisted);
  EXPECT_EQ(results[3].reading.reason, address::Reason::BadInput);
}

TEST(ConversionTest, ChecksTheCodeAgainstTheAddressBesideIt) {
  const FakeLookup lookup = FakeLookup::Sample();
  const Table table = {{u"100-0005", u"東京都千代田区丸の内1-1"},
                       {u"1000006", u"東京都千代田区丸の内1-1"},
                       {u"7260004", u"府中市本町"},
                       {u"1000005", u"府中市本町"},
                       {u"0600000", u"北海道札幌市中央区どこか"},
                       {u"", u"東京都千代田区丸の内1-1"}};
  // A code agrees when it is among the address's codes: 府中市本町 has 1830027 and 7260004, so 7260004
  // agrees and 1000005 differs. An address read only down to its city stays Undecided even with
  // the same code, 0600000, and so does a row without a code.
  auto results = addresslist::ConvertRows(lookup, table, 0, {Direction::CheckCode, {1}, 0});
  std::vector<Agreement> agreements;
  for (const auto& result : results) agreements.push_back(result.agreement);
  EXPECT_EQ(agreements, (std::vector<Agreement>{Agreement::Agrees, Agreement::Differs, Agreement::Agrees,
                                                Agreement::Differs, Agreement::Undecided, Agreement::Undecided}));
  auto counts = addresslist::CountResults(results);
  EXPECT_EQ(counts.agreements[static_cast<int>(Agreement::Agrees)], 2u);
  EXPECT_EQ(counts.agreements[static_cast<int>(Agreement::Differs)], 2u);
  EXPECT_EQ(counts.verdicts[static_cast<int>(Verdict::Match)], 3u);
  EXPECT_FALSE(addresslist::NeedsLook(results[0]));
  EXPECT_TRUE(addresslist::NeedsLook(results[3]));  // its address matches, its code does not
}

TEST(ConversionTest, OutputKeepsTheInputAndAddsTheChosenColumns) {
  const FakeLookup lookup = FakeLookup::Sample();
  const Table table = {{u"住所", u"メモ"}, {u"東京都千代田区丸の内1-1"}, {u"府中市本町", u"x"}};
  auto results = addresslist::ConvertRows(lookup, table, 1, {Direction::AddressToCode, {0}, -1});
  // The verdict stays Ambiguous after a pick; with picked set, the 判定 cell reads 選択済み instead.
  results[1].picked = true;  // the user chose 7260004 among the candidates
  results[1].reading.codes = {"7260004"};
  using enum addresslist::OutputColumn;
  // Verdict means the output column from here on, since the using enum hides address::Verdict. The
  // last option keeps the input columns; a row with one cell is then padded to two, so the added
  // columns line up.
  const struct {
    addresslist::OutputOptions options;
    Table rows;
  } cases[] = {
      {{{Code, Verdict}, addresslist::CodeForm::Digits, true},
       {{u"住所", u"メモ", u"郵便番号", u"判定"},
        {u"東京都千代田区丸の内1-1", u"", u"1000005", u"一致"},
        {u"府中市本町", u"x", u"7260004", u"選択済み"}}},
      {{{Code, TownArea}, addresslist::CodeForm::Mark, false},
       {{u"郵便番号", u"町域"}, {u"〒100-0005", u"丸の内"}, {u"〒726-0004", u"本町"}}},
      {{{Code}, addresslist::CodeForm::Hyphen, false}, {{u"郵便番号"}, {u"100-0005"}, {u"726-0004"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(addresslist::OutputRows(table, true, results, c.options), c.rows);
  // Without a header every row is a result; rows the conversion did not reach get empty cells.
  EXPECT_EQ(addresslist::OutputRows(table, false, {results[0]}, {{Verdict, Reason}, {}, false}),
            (Table{{u"一致", u""}, {u"", u""}, {u"", u""}}));
}

}  // namespace
