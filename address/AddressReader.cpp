#include "address/AddressReader.h"

#include <algorithm>
#include <optional>
#include <set>

#include "address/AddressIndex.h"
#include "address/MatchText.h"

namespace address {
namespace {

// Longer cells are no address: a sentence, a whole record pasted into one cell.
constexpr std::size_t kLongestAddress = 500;

bool IsLatinLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsJapanese(char16_t c) { return c >= u'\u3040' && c != u'\uFFFD' && !(c >= u'\uFF00' && c <= u'\uFF5F'); }

std::optional<Reason> Unreadable(std::u16string_view text) {
  if (text.size() > kLongestAddress) return Reason::BadInput;
  bool japanese = false, latin = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < u' ' || c == u'\x7F' || c == u'\uFFFD') return Reason::BadInput;
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) return Reason::BadInput;
      ++i;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return Reason::BadInput;
    }
    japanese = japanese || IsJapanese(c);
    latin = latin || IsLatinLetter(c) || (c >= u'Ａ' && c <= u'ｚ');
  }
  if (japanese) return std::nullopt;
  return latin ? Reason::Latin : Reason::BadInput;
}

// A code in front of the address: 〒 or not, 1000005, 100-0005, or 100005 where a spreadsheet
// dropped the leading 0, in digits (千代田区 folds to digits too). Advances position past it.
std::string LeadingCode(const FoldedText& text, std::u16string_view source, std::size_t& position) {
  std::u16string_view folded = text.text;
  std::size_t at = folded.starts_with(u'〒') ? 1 : 0;
  std::string digits;
  std::size_t end = at;
  for (; end < folded.size() && digits.size() < 8; ++end) {
    char16_t written = source[text.origin[end]];
    if (IsDigit(folded[end]) && (IsDigit(written) || (written >= u'０' && written <= u'９')))
      digits.push_back(static_cast<char>(folded[end]));
    else if (!(folded[end] == u'-' && digits.size() == 3))
      break;
  }
  bool hyphened = end > at + 3 && folded[at + 3] == u'-';
  if (digits.size() == 6 && !hyphened) digits = "0" + digits;
  if (digits.size() != 7 || (hyphened && end - at != 8)) return {};
  position = end < folded.size() && folded[end] == u' ' ? end + 1 : end;
  return digits;
}

// What may follow a town area's name for the code to go by it: nothing, a number, a 字 name,
// or 第 and a number.
bool FollowsTownArea(std::u16string_view rest) {
  if (rest.starts_with(u' ')) rest.remove_prefix(1);
  if (rest.empty() || IsDigit(rest[0]) || rest[0] == u'字') return true;
  return rest[0] == u'第' && rest.size() > 1 && IsDigit(rest[1]);
}

std::u16string Trimmed(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

void AddCode(std::vector<std::string>& codes, const std::string& code) {
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
}

// One city the address may lie in, with the town area read in it if any.
struct Candidate {
  std::uint32_t city;
  const std::vector<std::uint32_t>* rows = nullptr;
  std::size_t townEnd = 0;  // in the folded text
};

class AddressRead {
 public:
  AddressRead(const AddressIndex& index, std::u16string_view source)
      : index_(index), source_(source), folded_(FoldForMatching(source)) {}

  Reading Run() {
    if (std::optional<Reason> reason = Unreadable(source_)) return Nothing(*reason);
    std::u16string_view text = folded_.text;
    std::size_t position = 0;
    givenCode_ = LeadingCode(folded_, source_, position);
    std::size_t length = 0;
    int prefecture = index_.LongestPrefecture(text.substr(position), length);
    if (prefecture >= 0) {
      reading_.prefecture = index_.prefectures[static_cast<std::size_t>(prefecture)];
      position += length;
    }
    const std::vector<std::uint32_t>* cities = index_.LongestCity(text.substr(position), length);
    std::vector<Candidate> candidates;
    if (cities) {
      for (std::uint32_t city : *cities)
        if (prefecture < 0 || index_.cities[city].prefecture == static_cast<std::uint32_t>(prefecture))
          candidates.push_back({city});
    }
    // 神奈川県府中市: a prefecture that contradicts the city reads as nothing.
    if (candidates.empty()) return Nothing(Reason::UnknownCity);
    cityEnd_ = position + length;
    for (Candidate& candidate : candidates) ReadTownArea(candidate);
    return Decide(candidates);
  }

 private:
  void ReadTownArea(Candidate& candidate) const {
    std::u16string_view after = std::u16string_view(folded_.text).substr(cityEnd_);
    std::size_t length = 0;
    candidate.rows = index_.LongestTown(candidate.city, after, length);
    std::size_t skipped = 0;
    for (std::u16string_view prefix : {std::u16string_view(u"大字"), std::u16string_view(u"字")}) {
      if (candidate.rows || !after.starts_with(prefix)) continue;
      candidate.rows = index_.LongestTown(candidate.city, after.substr(prefix.size()), length);
      skipped = prefix.size();
    }
    candidate.townEnd = cityEnd_ + skipped + length;
  }

  Reading Decide(std::vector<Candidate>& candidates) {
    // The town area decides among cities of the same name: the longest reading wins.
    std::size_t longest = 0;
    for (const Candidate& candidate : candidates)
      if (candidate.rows) longest = std::max(longest, candidate.townEnd);
    if (longest > 0) std::erase_if(candidates, [&](const Candidate& c) { return !c.rows || c.townEnd != longest; });
    DescribeCities(candidates);
    if (candidates.size() == 1 && index_.cities[candidates[0].city].wholeCityCode) {
      const City& city = index_.cities[candidates[0].city];
      AddCode(reading_.codes, index_.rows[city.rows.front()].code);
      reading_.rest = RestAfter(candidates[0].rows ? candidates[0].townEnd : cityEnd_);
      if (candidates[0].rows) reading_.townArea = index_.rows[candidates[0].rows->front()].townArea;
      return Checked(Verdict::Match, Reason::None);
    }
    if (longest == 0) return CityOnly(candidates, Reason::Unlisted);
    std::u16string_view rest = std::u16string_view(folded_.text).substr(longest);
    if (!FollowsTownArea(rest)) return CityOnly(candidates, Reason::ExtraText);
    std::set<std::u16string> townAreas;
    for (const Candidate& candidate : candidates) {
      for (std::uint32_t row : *candidate.rows) {
        AddCode(reading_.codes, index_.rows[row].code);
        townAreas.insert(index_.rows[row].townArea);
      }
    }
    if (townAreas.size() == 1) reading_.townArea = *townAreas.begin();
    reading_.rest = RestAfter(longest);
    std::sort(reading_.codes.begin(), reading_.codes.end());
    if (reading_.codes.size() == 1) return Checked(Verdict::Match, Reason::None);
    return Checked(Verdict::Ambiguous, Reason::NeedsNotes);
  }

  // The city but no town area: the city's one catch-all code as a candidate, or, with the
  // published file, its code for a number right after the city.
  Reading CityOnly(const std::vector<Candidate>& candidates, Reason reason) {
    reading_.rest = RestAfter(cityEnd_);
    if (candidates.size() != 1) return Checked(Verdict::City, reason);
    std::vector<std::string> remainders, numberFollows;
    for (std::uint32_t row : index_.cities[candidates[0].city].rows) {
      const TownRow& each = index_.rows[row];
      if (each.kind == RowKind::NumberFollows) AddCode(numberFollows, each.code);
      if (each.kind == RowKind::Remainder || each.kind == RowKind::WholeCity) AddCode(remainders, each.code);
    }
    std::u16string_view rest = std::u16string_view(folded_.text).substr(cityEnd_);
    if (numberFollows.size() == 1 && !rest.empty() && IsDigit(rest[0])) {
      reading_.codes = numberFollows;
      return Checked(Verdict::Match, Reason::None);
    }
    if (remainders.size() == 1) reading_.codes = remainders;
    return Checked(Verdict::City, reason);
  }

  // The prefecture and city the candidates share; a designated city where only their wards differ.
  void DescribeCities(const std::vector<Candidate>& candidates) {
    std::set<std::u16string> prefectures, names, designated;
    for (const Candidate& candidate : candidates) {
      const City& city = index_.cities[candidate.city];
      prefectures.insert(index_.prefectures[city.prefecture]);
      names.insert(city.name);
      designated.insert(city.designated);
    }
    reading_.prefecture = prefectures.size() == 1 ? *prefectures.begin() : u"";
    if (names.size() == 1)
      reading_.city = *names.begin();
    else if (prefectures.size() == 1 && designated.size() == 1)
      reading_.city = *designated.begin();
  }

  // A 〒 code in the text that is not the one read: both are candidates, or the code decides
  // among the candidates it is one of.
  Reading Checked(Verdict verdict, Reason reason) {
    reading_.verdict = verdict;
    reading_.reason = reason;
    if (givenCode_.empty() || verdict == Verdict::City) return reading_;
    bool among = std::find(reading_.codes.begin(), reading_.codes.end(), givenCode_) != reading_.codes.end();
    if (among && verdict == Verdict::Ambiguous) {
      reading_.codes = {givenCode_};
      reading_.verdict = Verdict::Match;
      reading_.reason = Reason::None;
    } else if (!among) {
      if (!index_.RowsOf(givenCode_).empty() || !index_.BusinessesOf(givenCode_).empty())
        reading_.codes.push_back(givenCode_);
      reading_.verdict = reading_.codes.size() > 1 ? Verdict::Ambiguous : Verdict::City;
      reading_.reason = Reason::CodeDiffers;
    }
    return reading_;
  }

  Reading Nothing(Reason reason) {
    Reading nothing;
    nothing.reason = reason;
    nothing.prefecture = reading_.prefecture;
    return nothing;
  }

  std::u16string RestAfter(std::size_t foldedPosition) const {
    return Trimmed(source_.substr(folded_.origin[foldedPosition]));
  }

  const AddressIndex& index_;
  std::u16string_view source_;
  FoldedText folded_;
  std::string givenCode_;
  std::size_t cityEnd_ = 0;
  Reading reading_;
};

}  // namespace

std::string_view VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Match:
      return "match";
    case Verdict::Ambiguous:
      return "ambiguous";
    case Verdict::City:
      return "city";
    case Verdict::None:
      break;
  }
  return "none";
}

std::string_view ReasonWord(Reason reason) {
  switch (reason) {
    case Reason::None:
      return "";
    case Reason::Unlisted:
      return "unlisted";
    case Reason::NeedsNotes:
      return "needs_notes";
    case Reason::ExtraText:
      return "extra_text";
    case Reason::CodeDiffers:
      return "code_differs";
    case Reason::UnknownCity:
      return "unknown_city";
    case Reason::BadInput:
      return "bad_input";
    case Reason::Latin:
      return "latin";
  }
  return "";
}

AddressReader::AddressReader(const platform::LineList& nationalRows, const platform::LineList& businessRows)
    : index_(std::make_unique<AddressIndex>(nationalRows, businessRows)) {}

AddressReader::~AddressReader() = default;

Reading AddressReader::Read(std::u16string_view address) const { return AddressRead(*index_, address).Run(); }

std::vector<CodePlace> AddressReader::PlacesOf(std::string_view sevenDigits) const {
  std::vector<CodePlace> places;
  for (std::uint32_t row : index_->RowsOf(sevenDigits)) {
    const TownRow& each = index_->rows[row];
    const City& city = index_->cities[each.city];
    places.push_back({index_->prefectures[city.prefecture], city.name, each.townArea, {}});
  }
  for (std::uint32_t row : index_->BusinessesOf(sevenDigits)) {
    const BusinessRow& each = index_->businesses[row];
    places.push_back({each.prefecture, each.city, each.townArea, each.name});
  }
  return places;
}

}  // namespace address
