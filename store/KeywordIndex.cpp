#include "KeywordIndex.h"

#include <algorithm>
#include <bit>
#include <string>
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

// A text as the index holds it: folded without its spaces, in both forms where a character
// folds by the one before it.
void AppendFolded(std::string_view ansi, std::u16string& out) {
  platform::AppendIndexedForms(platform::AnsiToUnicode(ansi), kTextSeparator, out);
}

// Below this share, comparing a candidate's texts costs less than reading its share of a list.
constexpr std::size_t kCompareRatio = 16;

std::size_t CountBits(const std::uint64_t* bits, std::size_t words) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < words; ++i) count += static_cast<std::size_t>(std::popcount(bits[i]));
  return count;
}

void SetBits(std::vector<std::uint64_t>& bits, std::uint32_t from, std::uint32_t to) {
  for (std::uint32_t entry = from; entry < to; ++entry) bits[entry / 64] |= std::uint64_t{1} << (entry % 64);
}

// Calls use(entry) for the set bits of entries [from, to) in ascending order while it returns true.
template <typename Use>
bool EachBit(const std::uint64_t* bits, std::uint32_t from, std::uint32_t to, Use&& use) {
  for (std::uint32_t word = from / 64; word * 64 < to; ++word) {
    std::uint64_t w = bits[word];
    if (word == from / 64) w &= ~std::uint64_t{0} << (from % 64);
    while (w) {
      std::uint32_t entry = word * 64 + static_cast<std::uint32_t>(std::countr_zero(w));
      if (entry >= to) return true;
      if (!use(entry)) return false;
      w &= w - 1;
    }
  }
  return true;
}

// Keeps the candidates that are also in the list: one walk through both.
void Narrow(std::vector<std::uint32_t>& candidates, const Postings& list) {
  PostingsReader reader(list);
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

// A list that every hit is in, and the term whose comparison can stand in for reading it.
struct KeywordIndex::Condition {
  Postings postings;
  std::u16string_view term;  // empty: nothing stands in for it
};

// The candidates that the lists leave: a bitset over every entry or ascending entries, and the
// terms that each of them must still be compared with.
struct KeywordIndex::Selection {
  const std::uint64_t* bits = nullptr;
  std::vector<std::uint64_t> ownedBits;
  std::vector<std::uint32_t> entries;
  std::vector<std::u16string_view> compare;

  // Calls use(entry) for each candidate whose texts hold the terms to compare, in ascending
  // order, while it returns true.
  template <typename Use>
  void EachHit(const KeywordIndex& index, Use&& use) const {
    auto check = [&](std::uint32_t entry) {
      std::u16string_view texts = index.Folded(entry);
      for (std::u16string_view term : compare)
        if (texts.find(term) == std::u16string_view::npos) return true;
      return use(entry);
    };
    if (bits) {
      EachBit(bits, 0, index.grams_->EntryCount(), check);
      return;
    }
    for (std::uint32_t entry : entries)
      if (!check(entry)) return;
  }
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
  grams_ = std::make_unique<GramIndex>(
      static_cast<std::uint32_t>(entries_.size() - 1), [this](std::uint32_t entry) { return Folded(entry); },
      kTextSeparator);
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

std::string_view KeywordIndex::Text(std::size_t entry) const {
  return std::string_view(texts_).substr(entries_[entry].textStart,
                                         entries_[entry + 1].textStart - entries_[entry].textStart);
}

KeywordHit KeywordIndex::Hit(std::size_t entry) const {
  return {CodeText(entries_[entry].code), std::string(Text(entry))};
}

std::u16string_view KeywordIndex::Folded(std::size_t entry) const {
  return std::u16string_view(folded_).substr(entries_[entry].foldedStart,
                                             entries_[entry + 1].foldedStart - entries_[entry].foldedStart);
}

std::string KeywordHits::ShownOfTotal() const {
  return std::to_string(total) + platform::UnicodeToAnsi(u" 件中、先頭の ") + std::to_string(first.size()) +
         platform::UnicodeToAnsi(u" 件を表示");
}

// Narrows the conditions' lists, shortest first, while that costs less than comparing texts.
KeywordIndex::Selection KeywordIndex::Select(std::vector<Condition> conditions) const {
  std::sort(conditions.begin(), conditions.end(),
            [](const Condition& a, const Condition& b) { return a.postings.count < b.postings.count; });
  Selection selection;
  const std::size_t words = grams_->BitsetWords();
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const Condition& condition = conditions[i];
    const Postings& postings = condition.postings;
    if (i == 0 && postings.bits) {
      selection.bits = postings.bits;
      continue;
    }
    if (i == 0) {
      PostingsReader reader(postings);
      for (std::uint32_t entry; reader.Next(entry);) selection.entries.push_back(entry);
      continue;
    }
    if (selection.bits && postings.bits) {
      if (selection.ownedBits.empty()) selection.ownedBits.assign(selection.bits, selection.bits + words);
      for (std::size_t w = 0; w < words; ++w) selection.ownedBits[w] &= postings.bits[w];
      selection.bits = selection.ownedBits.data();
      continue;
    }
    if (selection.bits) {  // a list after a bitset of fewer entries: the bitset's become the candidates
      EachBit(selection.bits, 0, grams_->EntryCount(), [&](std::uint32_t entry) {
        selection.entries.push_back(entry);
        return true;
      });
      selection.bits = nullptr;
      selection.ownedBits = {};
    }
    std::vector<std::uint32_t>& entries = selection.entries;
    if (entries.empty()) break;
    if (postings.bits) {
      std::erase_if(entries, [&](std::uint32_t entry) { return !HasBit(postings.bits, entry); });
    } else if (!condition.term.empty() && postings.count > kCompareRatio * entries.size()) {
      selection.compare.push_back(condition.term);
    } else {
      Narrow(entries, postings);
    }
  }
  return selection;
}

// The entries that a term of digits and hyphens finds: those whose code starts with its digits,
// whose runs it gives (national and business), and those whose texts hold it.
std::vector<std::uint64_t> KeywordIndex::DigitsTermBits(std::u16string_view term, std::uint32_t (&runs)[2][2]) const {
  std::uint32_t prefix = 0, scale = kCodeLimit;
  for (char16_t c : term) {
    if (c == u'-') continue;
    if (scale == 1) {  // more than seven digits: no code starts so
      scale = 0;
      break;
    }
    prefix = prefix * 10 + static_cast<std::uint32_t>(c - u'0');
    scale /= 10;
  }
  auto byCode = [](const Entry& entry, std::uint32_t code) { return entry.code < code; };
  auto national = entries_.begin(), business = entries_.begin() + static_cast<std::ptrdiff_t>(nationalCount_),
       end = entries_.end() - 1;
  for (auto [run, first, last] : {std::tuple{0, national, business}, std::tuple{1, business, end}}) {
    std::uint32_t lowest = scale == 0 ? kCodeLimit : prefix * scale, beyond = scale == 0 ? 0 : (prefix + 1) * scale;
    runs[run][0] = static_cast<std::uint32_t>(std::lower_bound(first, last, lowest, byCode) - entries_.begin());
    runs[run][1] = std::max(
        runs[run][0], static_cast<std::uint32_t>(std::lower_bound(first, last, beyond, byCode) - entries_.begin()));
  }
  std::vector<std::uint64_t> bits(grams_->BitsetWords(), 0);
  for (const auto& run : runs) SetBits(bits, run[0], run[1]);

  TermCover cover = grams_->Cover(term);
  if (!cover.occurs) return bits;
  if (cover.exact && cover.lists[0].bits) {
    for (std::size_t w = 0; w < bits.size(); ++w) bits[w] |= cover.lists[0].bits[w];
    return bits;
  }
  std::vector<Condition> conditions;
  for (const Postings& postings : cover.lists) conditions.push_back({postings, term});
  Selection selection = Select(std::move(conditions));
  if (!cover.exact) selection.compare.push_back(term);
  selection.EachHit(*this, [&](std::uint32_t entry) {
    bits[entry / 64] |= std::uint64_t{1} << (entry % 64);
    return true;
  });
  return bits;
}

KeywordHits KeywordIndex::Find(std::string_view query, std::size_t limit) const {
  KeywordHits hits;
  std::u16string folded = platform::SearchFolded(platform::AnsiToUnicode(query));
  // Each term's lists, and the runs of entries whose codes the terms of digits found.
  std::vector<Condition> conditions;
  std::vector<std::u16string_view> compare;
  std::vector<std::uint64_t> digitsBits;  // the entries that every term of digits finds, in one bitset
  bool anyDigits = false;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> codeRuns;
  for (std::size_t start = 0; start < folded.size();) {
    std::size_t end = std::min(folded.find(u' ', start), folded.size());
    std::u16string_view term = std::u16string_view(folded).substr(start, end - start);
    start = end + 1;
    if (term.empty()) continue;
    if (term.find_first_not_of(u"0123456789-") == std::u16string_view::npos) {
      std::uint32_t runs[2][2];
      std::vector<std::uint64_t> bits = DigitsTermBits(term, runs);
      if (!anyDigits) digitsBits = std::move(bits);
      for (std::size_t w = 0; anyDigits && w < bits.size(); ++w) digitsBits[w] &= bits[w];
      anyDigits = true;
      for (const auto& run : runs)
        if (run[0] < run[1]) codeRuns.emplace_back(run[0], run[1]);
      continue;
    }
    TermCover cover = grams_->Cover(term);
    if (!cover.occurs) return hits;
    for (const Postings& postings : cover.lists) conditions.push_back({postings, term});
    if (!cover.exact) compare.push_back(term);
  }
  if (anyDigits) {
    const auto count = static_cast<std::uint32_t>(CountBits(digitsBits.data(), digitsBits.size()));
    conditions.push_back({{digitsBits.data(), nullptr, nullptr, count}, {}});
  }
  if (conditions.empty()) return hits;  // an empty query

  Selection selection = Select(std::move(conditions));
  selection.compare.insert(selection.compare.end(), compare.begin(), compare.end());
  std::sort(selection.compare.begin(), selection.compare.end());
  selection.compare.erase(std::unique(selection.compare.begin(), selection.compare.end()), selection.compare.end());

  // The hits that a term of digits found by their code come first, then those found by their texts.
  std::sort(codeRuns.begin(), codeRuns.end());
  std::vector<std::uint32_t> shown, byText;
  auto foundByCode = [&](std::uint32_t entry) {
    return std::any_of(codeRuns.begin(), codeRuns.end(),
                       [&](const auto& run) { return entry >= run.first && entry < run.second; });
  };
  if (selection.bits && selection.compare.empty()) {
    // The count is the bits'; only the shown hits are looked for.
    hits.total = CountBits(selection.bits, grams_->BitsetWords());
    std::uint32_t from = 0;
    for (const auto& [first, beyond] : codeRuns) {
      EachBit(selection.bits, std::max(from, first), beyond, [&](std::uint32_t entry) {
        if (shown.size() < limit) shown.push_back(entry);
        return shown.size() < limit;
      });
      from = std::max(from, beyond);
    }
    EachBit(selection.bits, 0, grams_->EntryCount(), [&](std::uint32_t entry) {
      if (shown.size() + byText.size() >= limit) return false;
      if (!foundByCode(entry)) byText.push_back(entry);
      return true;
    });
  } else {
    selection.EachHit(*this, [&](std::uint32_t entry) {
      ++hits.total;
      if (foundByCode(entry)) {
        if (shown.size() < limit) shown.push_back(entry);
      } else if (byText.size() < limit) {
        byText.push_back(entry);
      }
      return true;
    });
  }
  shown.insert(
      shown.end(), byText.begin(),
      byText.begin() + static_cast<std::ptrdiff_t>(std::min(byText.size(), limit - std::min(limit, shown.size()))));
  for (std::uint32_t entry : shown) hits.first.push_back(Hit(entry));
  return hits;
}
