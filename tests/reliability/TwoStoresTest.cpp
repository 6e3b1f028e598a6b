// Two stores on one program folder at the same time, as two windows or two kelmora-query runs
// have them: each answers exactly as a store alone does, also after the other has gone.
#include <algorithm>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "ReliabilityFixture.h"

namespace {

// 47 prefectures of 60 rows, five cities each; prefecture p holds the codes pp00000..pp00059.
std::vector<NationalRow> Prefectures() {
  std::vector<NationalRow> rows;
  for (int p = 1; p <= 47; ++p)
    for (int i = 0; i < 60; ++i) {
      std::string code = std::to_string(p * 100000 + i);
      code.insert(0, 7 - code.size(), '0');
      rows.push_back({std::u16string(code.begin(), code.end()),
                      u"県" + std::u16string(1, u'A' + p % 26) + u"ー" + std::u16string(1, u'a' + p / 26),
                      u"市" + std::u16string(1, u'0' + i / 12), u"町" + std::u16string(1, u'0' + i % 12)});
    }
  return rows;
}

// Every kind of query, over every prefecture, with codes that hit and codes that miss.
std::vector<std::string> Ask(SearchProgram& store, const std::vector<std::string>& prefectures, int first, int count) {
  std::vector<std::string> answers;
  for (int q = first; q < first + count; ++q) {
    const std::string& prefecture = prefectures[static_cast<std::size_t>(q * 7) % prefectures.size()];
    const std::string city = Ansi(u"市") + std::to_string(q % 5), town = Ansi(u"町") + std::to_string(q % 12);
    std::string code = std::to_string((q % 48) * 100000 + q % 70);
    code.insert(0, 7 - code.size(), '0');
    switch (q % 4) {
      case 0:
        answers.push_back(store.ListCities(prefecture));
        break;
      case 1:
        answers.push_back(store.ListTownAreas(city));
        break;
      case 2:
        answers.push_back(store.FindPostalCode(city, town));
        break;
      default:
        answers.push_back(store.FindAddresses(code));
    }
  }
  return answers;
}

std::vector<std::string> Items(const std::string& listText) {
  std::vector<std::string> items;
  for (std::size_t start = 0, end; (end = listText.find('\n', start)) != std::string::npos; start = end + 1)
    items.push_back(listText.substr(start, end - start));
  return items;
}

using TwoStoresTest = ReliabilityTest;

TEST_F(TwoStoresTest, TwoStoresOnOneProgramFolderAnswerAsOneAlone) {
  constexpr int kQueries = 3000;
  Split(Prefectures());
  const std::vector<std::string> prefectures = Items(listText);
  ASSERT_EQ(prefectures.size(), 47u);
  const std::vector<std::string> expected = Ask(*store, prefectures, 0, kQueries);
  store.reset();
  ASSERT_EQ(Reports(), "");

  // Both split and answer the first half side by side; then the first store goes, and the
  // second answers the rest.
  std::latch split(2), firstGone(1);
  std::vector<std::string> answers[2];
  auto run = [&](int which) {
    SearchProgram own(kOwner, base.Path());
    own.BuildPrefectureFiles();
    split.arrive_and_wait();
    answers[which] = Ask(own, prefectures, 0, kQueries / 2);
    if (which == 0) return;
    firstGone.wait();
    std::vector<std::string> rest = Ask(own, prefectures, kQueries / 2, kQueries / 2);
    answers[which].insert(answers[which].end(), rest.begin(), rest.end());
  };
  std::thread second(run, 1);
  run(0);
  firstGone.count_down();
  second.join();

  EXPECT_EQ(Reports(), "");
  EXPECT_EQ(answers[0], std::vector<std::string>(expected.begin(), expected.begin() + kQueries / 2));
  EXPECT_EQ(answers[1], expected);
  EXPECT_LT(std::count(expected.begin(), expected.end(), Ansi(u"該当なし！")), kQueries / 4)
      << "most queries find something";
}

}  // namespace
