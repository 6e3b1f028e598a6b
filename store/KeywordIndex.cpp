#include "KeywordIndex.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "AnsiLiterals.h"
#include "BusinessFile.h"
#include "platform/text/AnsiText.h"
#include "platform/text/SearchFolding.h"
#include "platform/text/TextRules.h"
#include "platform/text/TownAreaRows.h"

using platform::LineList;

namespace {

constexpr char16_t kTextSeparator = u'\n';  // between the texts of a hit; never in a term
constexpr std::uint32_t kCodeLimit = 10'000'000;
// Below this many candidates, comparing the texts costs less than narrowing by another list.
constexpr std::size_t kFewCandidates = 64;

// The seven digits of a code as a number, or kCodeLimit for anything else.
std::uint32_t CodeNumber(std::string_view code) {
  if (code.size() != 7) return kCodeLimit;
  std::uint32_t number = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return kCodeLimit;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return number;
}

std::string CodeText(std::uint32_t number) {
  std::string code(7, '0');
  for (int i = 6; i >= 0; --i, number /= 10) code[static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
  return code;
}

void AppendFolded(std::string_view ansi, std::u16string& out) {
  platform::AppendSearchFolded(platform::AnsiToUnicode(ansi), out);
}

// A list of ascending entry numbers, each kept as its distance from the one before in seven-bit
// groups, low group first, the high bit set on all groups but the last: most distances take a
// byte, so a list takes about a quarter of the memory of plain numbers.
struct List {
  const std::uint8_t* begin;
  const std::uint8_t* end;
  std::uint32_t count;
};

class ListReader {
 public:
  explicit ListReader(const List& list) : at_(list.begin), end_(list.end) {}
  bool Next(std::uint32_t& entry) {
    if (at_ == end_) return false;
    std::uint32_t distance = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t byte = *at_++;
      distance |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) break;
    }
    entry = value_ += distance;
    return true;
  }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::uint32_t value_ = 0;
};

std::size_t DistanceBytes(std::uint32_t distance) {
  std::size_t bytes = 1;
  while (distance >= 0x80) distance >>= 7, ++bytes;
  return bytes;
}

// Keeps the candidates that are also in list: one walk through both.
void Narrow(std::vector<std::uint32_t>& candidates, const List& list) {
  ListReader reader(list);
  std::uint32_t entry = 0;
  bool more = reader.Next(entry);
  std::size_t kept = 0;
  for (std::uint32_t candidate : candidates) {
    while (more && entry < candidate) more = reader.Next(entry);
    if (!more) break;
    if (entry == candidate) candidates[kept++] = candidate;
  }
  candidates.resize(kept);
}

}  // namespace

// A hit before it takes its place: its code, its answer text and its folded texts.
struct KeywordIndex::Record {
  std::uint32_t code;
  std::string text;
  std::u16string folded;
};

KeywordIndex::KeywordIndex(const LineList& nationalRows, const LineList& businessRows) {
  AddNational(nationalRows);
  nationalCount_ = entries_.size();
  AddBusinesses(businessRows);
  entries_.push_back(
      {kCodeLimit, static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(folded_.size())});
  entries_.shrink_to_fit();
  texts_.shrink_to_fit();
  folded_.shrink_to_fit();
  IndexCharacters();
}

void KeywordIndex::AddNational(const LineList& rows) {
  // First the runs of rows that make one hit, by code; then their texts, one code at a time.
  struct Run {
    std::uint32_t code;
    int first, count;
  };
  std::vector<Run> runs;
  for (const platform::TownAreaRun& run : platform::TownAreaRuns(rows)) {
    std::uint32_t code = CodeNumber(run.code);
    if (code != kCodeLimit) runs.push_back({code, run.first, run.count});
  }
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.code < b.code; });

  std::vector<Record> group;
  LineList fields;
  for (const Run& run : runs) {
    if (!group.empty() && group.front().code != run.code) AddGroup(group);
    std::string townArea, townReading;
    for (int i = run.first; i < run.first + run.count; ++i) {
      fields.SetCommaText(rows[i], 9);
      townArea += fields[8];
      townReading += fields[5];
    }
    fields.SetCommaText(rows[run.first], 9);
    // The address as the code search shows it: the prefecture file's catch-all town area as
    // unknown, and the note on buildings dropped.
    std::string text = std::string(fields[6]).append(fields[7]).append(
        platform::ReplaceAll(townArea, literals::CatchAllNational(), literals::CatchAllPrefecture()));
    text = platform::ReplaceAll(text, literals::CatchAllPrefecture(), literals::UnknownTownArea());
    text = platform::ReplaceAll(text, literals::ExceptBuildings(), "");
    Record record{run.code, std::move(text), {}};
    AppendFolded(record.text, record.folded);
    record.folded += kTextSeparator;
    AppendFolded(std::string(fields[3]).append(fields[4]).append(townReading), record.folded);
    group.push_back(std::move(record));
  }
  AddGroup(group);
}

void KeywordIndex::AddBusinesses(const LineList& rows) {
  std::vector<Record> records;
  LineList fields;
  for (int i = 0; i < rows.Count(); ++i) {
    fields.SetCommaText(rows[i], BusinessFile::kFieldsRead);
    if (fields.Count() < BusinessFile::kFieldsRead) continue;
    std::uint32_t code = CodeNumber(fields[7]);
    if (code == kCodeLimit) continue;
    Record record{code, BusinessFile::AnswerLine(fields), {}};
    AppendFolded(BusinessFile::Address(fields), record.folded);
    record.folded += kTextSeparator;
    AppendFolded(fields[2], record.folded);
    records.push_back(std::move(record));
  }
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.code < b.code; });
  std::vector<Record> group;
  for (Record& record : records) {
    if (!group.empty() && group.front().code != record.code) AddGroup(group);
    group.push_back(std::move(record));
  }
  AddGroup(group);
}

// The records of one code become its entries: one per answer text, with the folded texts of
// every record that has that text.
void KeywordIndex::AddGroup(std::vector<Record>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].text.empty() && records[i].folded.empty()) continue;  // taken into an earlier one
    std::u16string folded = std::move(records[i].folded);
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      if (records[j].text != records[i].text) continue;
      folded.append(1, kTextSeparator).append(records[j].folded);
      records[j].text.clear();
      records[j].folded.clear();
    }
    entries_.push_back(
        {records[i].code, static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(folded_.size())});
    texts_ += records[i].text;
    folded_ += folded;
  }
  records.clear();
}

void KeywordIndex::IndexCharacters() {
  const auto count = static_cast<std::uint32_t>(entries_.size() - 1);
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> lastEntry(0x10000);
  // Calls use(character, distance from the character's entry before) once per character of an entry.
  auto eachCharacterOnce = [&](auto&& use) {
    std::fill(lastEntry.begin(), lastEntry.end(), kNone);
    for (std::uint32_t entry = 0; entry < count; ++entry) {
      for (char16_t c : Folded(entry)) {
        if (c == kTextSeparator || lastEntry[c] == entry) continue;
        use(c, lastEntry[c] == kNone ? entry : entry - lastEntry[c]);
        lastEntry[c] = entry;
      }
    }
  };
  listStart_.assign(0x10001, 0);
  listCount_.assign(0x10000, 0);
  eachCharacterOnce([&](char16_t c, std::uint32_t distance) {
    listStart_[c + 1u] += static_cast<std::uint32_t>(DistanceBytes(distance));
    ++listCount_[c];
  });
  for (std::size_t c = 1; c < listStart_.size(); ++c) listStart_[c] += listStart_[c - 1];
  lists_.resize(listStart_.back());
  std::vector<std::uint32_t> next(listStart_.begin(), listStart_.end() - 1);
  eachCharacterOnce([&](char16_t c, std::uint32_t distance) {
    for (; distance >= 0x80; distance >>= 7) lists_[next[c]++] = static_cast<std::uint8_t>(distance | 0x80);
    lists_[next[c]++] = static_cast<std::uint8_t>(distance);
  });
}

std::string_view KeywordIndex::Text(std::size_t entry) const {
  return std::string_view(texts_).substr(entries_[entry].textStart,
                                         entries_[entry + 1].textStart - entries_[entry].textStart);
}

std::u16string_view KeywordIndex::Folded(std::size_t entry) const {
  return std::u16string_view(folded_).substr(entries_[entry].foldedStart,
                                             entries_[entry + 1].foldedStart - entries_[entry].foldedStart);
}

KeywordHits KeywordIndex::Find(std::string_view query, std::size_t limit) const {
  KeywordHits hits;
  std::u16string folded = platform::SearchFolded(platform::AnsiToUnicode(query));
  // Terms of text, and the range of codes that the terms of digits leave.
  std::vector<std::u16string_view> terms;
  std::uint32_t lowest = 0, beyond = kCodeLimit;
  for (std::size_t start = 0; start < folded.size();) {
    std::size_t end = std::min(folded.find(u' ', start), folded.size());
    std::u16string_view term = std::u16string_view(folded).substr(start, end - start);
    start = end + 1;
    if (term.empty()) continue;
    if (term.find_first_not_of(u"0123456789-") != std::u16string_view::npos) {
      terms.push_back(term);
      continue;
    }
    std::uint32_t prefix = 0, scale = kCodeLimit;
    for (char16_t c : term) {
      if (c == u'-') continue;
      if (scale == 1) return hits;  // more than seven digits: no code starts so
      prefix = prefix * 10 + static_cast<std::uint32_t>(c - u'0');
      scale /= 10;
    }
    lowest = std::max(lowest, prefix * scale);
    beyond = std::min(beyond, (prefix + 1) * scale);
  }
  if (terms.empty() && lowest == 0 && beyond == kCodeLimit) return hits;  // an empty query
  if (lowest >= beyond) return hits;

  // The entries of the codes in range: one run of national, one of business entries.
  auto byCode = [](const Entry& entry, std::uint32_t code) { return entry.code < code; };
  auto national = entries_.begin(), business = entries_.begin() + static_cast<std::ptrdiff_t>(nationalCount_),
       end = entries_.end() - 1;
  std::uint32_t runs[2][2];
  for (auto [run, first, last] : {std::tuple{0, national, business}, std::tuple{1, business, end}}) {
    runs[run][0] = static_cast<std::uint32_t>(std::lower_bound(first, last, lowest, byCode) - entries_.begin());
    runs[run][1] = static_cast<std::uint32_t>(std::lower_bound(first, last, beyond, byCode) - entries_.begin());
  }
  auto inRange = [&](std::uint32_t entry) {
    return (entry >= runs[0][0] && entry < runs[0][1]) || (entry >= runs[1][0] && entry < runs[1][1]);
  };

  // Each character of the terms has its list; the shortest gives the candidates.
  std::vector<List> lists;
  for (std::u16string_view term : terms)
    for (char16_t c : term)
      lists.push_back({lists_.data() + listStart_[c], lists_.data() + listStart_[c + 1u], listCount_[c]});
  std::sort(lists.begin(), lists.end(), [](const List& a, const List& b) { return a.count < b.count; });
  std::vector<std::uint32_t> candidates;
  std::size_t narrowed = 1;
  if (lists.empty()) {
    for (const auto& run : runs)
      for (std::uint32_t entry = run[0]; entry < run[1]; ++entry) candidates.push_back(entry);
  } else {
    ListReader reader(lists[0]);
    for (std::uint32_t entry; reader.Next(entry);)
      if (inRange(entry)) candidates.push_back(entry);
    for (; narrowed < lists.size() && candidates.size() > kFewCandidates; ++narrowed)
      Narrow(candidates, lists[narrowed]);
  }
  // When every list narrowed the candidates, terms of one character need no comparison.
  bool allNarrowed = narrowed >= lists.size();
  for (std::uint32_t entry : candidates) {
    std::u16string_view texts = Folded(entry);
    bool hit = std::all_of(terms.begin(), terms.end(), [&](std::u16string_view term) {
      return (term.size() == 1 && allNarrowed) || texts.find(term) != std::u16string_view::npos;
    });
    if (!hit) continue;
    if (hits.first.size() < limit) hits.first.push_back({CodeText(entries_[entry].code), std::string(Text(entry))});
    ++hits.total;
  }
  return hits;
}
