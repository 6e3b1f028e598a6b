#include "address/AddressReader.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "address/AddressIndex.h"
#include "address/HouseNumbers.h"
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
// Kyoto's street directions (烏丸通三条下る, 東入ル), folded: where the last one ends, or 0.
std::size_t AfterStreetDirections(std::u16string_view folded) {
  for (std::size_t end = folded.size(); end >= 2; --end) {
    char16_t last = folded[end - 1], before = folded[end - 2];
    if (last == u'ル' && (before == u'上' || before == u'下' || before == u'入')) return end;
    if (last == u'入' && (before == u'東' || before == u'西')) return end;
  }
  return 0;
}

bool FollowsTownArea(std::u16string_view rest) {
  if (rest.starts_with(u' ')) rest.remove_prefix(1);
  // 饅頭屋町烏丸通三条下ル595: a street description between the town area and the number.
  std::size_t street = AfterStreetDirections(rest);
  if (street > 0 && rest.substr(0, street).find(u'通') != std::u16string_view::npos) rest.remove_prefix(street);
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
  std::uint32_t city = 0;
  std::span<const std::uint32_t> rows;  // empty for none
  std::size_t townStart = 0;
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
    std::span<const std::uint32_t> cities = index_.LongestCity(text.substr(position), length);
    std::vector<Candidate> candidates;
    candidates.reserve(cities.size());
    for (std::uint32_t city : cities)
      if (prefecture < 0 || index_.cities[city].prefecture == static_cast<std::uint32_t>(prefecture))
        candidates.emplace_back().city = city;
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
      if (!candidate.rows.empty() || !after.starts_with(prefix)) continue;
      candidate.rows = index_.LongestTown(candidate.city, after.substr(prefix.size()), length);
      skipped = prefix.size();
    }
    // 烏丸通三条下る饅頭屋町: in Kyoto the town area may follow the street directions.
    std::size_t street = candidate.rows.empty() ? AfterStreetDirections(after) : 0;
    if (street > 0 && index_.cities[candidate.city].name.starts_with(u"京都市")) {
      candidate.rows = index_.LongestTown(candidate.city, after.substr(street), length);
      skipped = street;
    }
    candidate.townStart = cityEnd_ + skipped;
    candidate.townEnd = candidate.townStart + length;
  }

  Reading Decide(std::vector<Candidate>& candidates) {
    // The town area decides among cities of the same name: the longest reading wins.
    std::size_t longest = 0;
    for (const Candidate& candidate : candidates)
      if (!candidate.rows.empty()) longest = std::max(longest, candidate.townEnd);
    if (longest > 0)
      std::erase_if(candidates, [&](const Candidate& c) { return c.rows.empty() || c.townEnd != longest; });
    DescribeCities(candidates);
    if (candidates.size() == 1 && index_.cities[candidates[0].city].wholeCityCode) {
      const City& city = index_.cities[candidates[0].city];
      AddCode(reading_.codes, index_.rows[city.rows.front()].code);
      reading_.rest = RestAfter(candidates[0].rows.empty() ? cityEnd_ : candidates[0].townEnd);
      if (!candidates[0].rows.empty()) reading_.townArea = index_.rows[candidates[0].rows.front()].townArea;
      return Checked(Verdict::Match, Reason::None);
    }
    if (longest == 0) return CityOnly(candidates, Reason::Unlisted);
    std::u16string_view rest = std::u16string_view(folded_.text).substr(longest);
    if (candidates.size() == 1) {
      std::vector<std::uint32_t> building = BuildingRows(candidates[0], rest);
      if (!building.empty()) return InBuilding(building, rest, longest);
    }
    bool notes = candidates.size() == 1 && HasNote(candidates[0]);
    if (!FollowsTownArea(rest) && !BuildingAfterSpace(longest) && !(notes && NamedByNote(candidates[0], rest)))
      return CityOnly(candidates, Reason::ExtraText);
    if (notes) return ByNotes(candidates, rest, longest);
    const std::u16string& townArea = index_.rows[candidates[0].rows.front()].townArea;
    bool oneTownArea = true;
    for (const Candidate& candidate : candidates) {
      for (std::uint32_t row : candidate.rows) {
        AddCode(reading_.codes, index_.rows[row].code);
        oneTownArea = oneTownArea && index_.rows[row].townArea == townArea;
      }
    }
    if (oneTownArea) reading_.townArea = townArea;
    reading_.rest = RestAfter(longest);
    std::sort(reading_.codes.begin(), reading_.codes.end());
    if (reading_.codes.size() == 1) return Checked(Verdict::Match, Reason::None);
    return Checked(Verdict::Ambiguous, Reason::NeedsNotes);
  }

  // The rows of the building the address names: by its name joined to the town area's
  // (六本木六本木ヒルズ森タワー), or by its name after the town area's and the number.
  std::vector<std::uint32_t> BuildingRows(const Candidate& candidate, std::u16string_view rest) const {
    const TownRow& town = index_.rows[candidate.rows.front()];
    if (town.kind == RowKind::Building) return {candidate.rows.begin(), candidate.rows.end()};
    std::u16string_view townName =
        std::u16string_view(folded_.text).substr(candidate.townStart, candidate.townEnd - candidate.townStart);
    const Building* named = nullptr;
    for (std::uint32_t row : index_.cities[candidate.city].buildingRows) {
      const Building& building = index_.BuildingOf(index_.rows[row]);
      if (building.foldedTown != townName || building.foldedName.empty() ||
          rest.find(building.foldedName) == std::u16string_view::npos)
        continue;
      if (!named || building.foldedName.size() > named->foldedName.size()) named = &building;
    }
    std::vector<std::uint32_t> rows;
    if (!named) return rows;
    for (std::uint32_t row : index_.cities[candidate.city].buildingRows) {
      const Building& building = index_.BuildingOf(index_.rows[row]);
      if (building.foldedName == named->foldedName && building.foldedTown == named->foldedTown) rows.push_back(row);
    }
    return rows;
  }

  // A building with codes of its own: the floor decides; no floor given is 階層不明's code.
  Reading InBuilding(const std::vector<std::uint32_t>& rows, std::u16string_view rest, std::size_t townEnd) {
    int floor = FloorOf(rest);
    reading_.rest = RestAfter(townEnd);
    reading_.name = index_.BuildingOf(index_.rows[rows.front()]).name;
    for (std::uint32_t row : rows) {
      if (index_.BuildingOf(index_.rows[row]).floor != floor) continue;
      reading_.codes = {index_.rows[row].code};
      reading_.townArea = index_.rows[row].townArea;
      return Checked(Verdict::Match, Reason::None);
    }
    for (std::uint32_t row : rows) AddCode(reading_.codes, index_.rows[row].code);
    std::sort(reading_.codes.begin(), reading_.codes.end());
    return Checked(Verdict::Ambiguous, Reason::NeedsNotes);
  }

  // 畑江 メゾン21: a building's name, in katakana or Latin letters, set apart by a space.
  bool BuildingAfterSpace(std::size_t townEnd) const {
    if (townEnd >= folded_.text.size()) return false;
    std::size_t at = folded_.origin[townEnd];
    char16_t first = folded_.text[townEnd];
    bool building = (first >= u'ァ' && first <= u'ヺ') || (first >= u'a' && first <= u'z');
    return building && at > 0 && IsSpace(source_[at - 1]);
  }

  bool HasNote(const Candidate& candidate) const {
    for (std::uint32_t row : candidate.rows)
      if (index_.rows[row].note >= 0) return true;
    return false;
  }

  // Text after the town area that a note names (犬落瀬（内金矢、…）): the note explains it, if it
  // allows the row for that text and not without it.
  bool NamedByNote(const Candidate& candidate, std::u16string_view rest) const {
    SiblingsFit fit = FitOfSiblings(candidate.rows, candidate.city, rest, candidate.townStart);
    const TownRow& allowed = index_.rows[fit.allowedRow];
    if (fit.allowed.size() != 1 || !fit.unsure.empty() || allowed.note < 0 || index_.NoteOf(allowed).IsRest())
      return false;
    SiblingsFit bare = FitOfSiblings(candidate.rows, candidate.city, u"", candidate.townStart);
    return std::find(bare.allowed.begin(), bare.allowed.end(), fit.allowed.front()) == bare.allowed.end();
  }

  // Town areas of one name whose notes share out its numbers (大通西（１～１９丁目）): the
  // address's numbers decide where the notes allow it.
  Reading ByNotes(const std::vector<Candidate>& candidates, std::u16string_view rest, std::size_t townEnd) {
    reading_.rest = RestAfter(townEnd);
    SiblingsFit fit = FitOfSiblings(candidates[0].rows, candidates[0].city, rest, candidates[0].townStart);
    reading_.townArea = index_.rows[candidates[0].rows.front()].townArea;
    if (fit.allowed.size() == 1 && fit.unsure.empty()) {
      reading_.codes = fit.allowed;
      reading_.townArea = index_.rows[fit.allowedRow].townArea;
      return Checked(Verdict::Match, Reason::None);
    }
    // No town area of the name takes these numbers: the city's catch-all, if it has one.
    if (fit.allowed.empty() && fit.unsure.empty()) {
      reading_.townArea.clear();
      return CityOnly(candidates, Reason::NeedsNotes);
    }
    for (const std::string& code : fit.unsure) AddCode(fit.allowed, code);
    std::sort(fit.allowed.begin(), fit.allowed.end());
    reading_.codes = fit.allowed;
    return Checked(Verdict::Ambiguous, Reason::NeedsNotes);
  }

  struct SiblingsFit {
    std::vector<std::string> allowed, unsure;  // the codes of the rows the notes allow, or cannot tell
    std::uint32_t allowedRow = 0;              // the last row allowed
  };

  // The rows of one city that share a name, checked together against the numbers of rest (the
  // folded text after their name).
  SiblingsFit FitOfSiblings(std::span<const std::uint32_t> rows, std::uint32_t city, std::u16string_view rest,
                            std::size_t townStart) const {
    std::vector<TownArea> plain;  // the siblings without a note
    plain.reserve(rows.size());
    std::vector<const TownArea*> siblings;
    for (std::uint32_t row : rows) {
      const TownRow& each = index_.rows[row];
      siblings.push_back(each.note >= 0 ? &index_.NoteOf(each)
                                        : &plain.emplace_back(each.townArea, index_.cities[city].name));
    }
    if (rest.starts_with(u' ')) rest.remove_prefix(1);
    AddressNumbers numbers = ReadHouseNumbers(rest);
    std::u16string wide = FullWidth(source_.substr(folded_.origin[folded_.text.size() - rest.size()]));
    numbers.rest = wide;
    std::u16string before =
        FullWidth(source_.substr(folded_.origin[cityEnd_], folded_.origin[townStart] - folded_.origin[cityEnd_]));
    numbers.before = before;
    std::vector<Fit> fits = FitsOf(siblings, numbers);
    SiblingsFit fit;
    for (std::size_t i = 0; i < fits.size(); ++i) {
      const std::string& code = index_.rows[rows[i]].code;
      if (fits[i] == Fit::Allowed) {
        AddCode(fit.allowed, code);
        fit.allowedRow = rows[i];
      }
      if (fits[i] == Fit::CannotTell) AddCode(fit.unsure, code);
    }
    return fit;
  }

  // The city but no town area: the city's one catch-all code as a candidate, or, with the
  // published file, its code for a number right after the city.
  Reading CityOnly(const std::vector<Candidate>& candidates, Reason reason) {
    reading_.rest = RestAfter(cityEnd_);
    if (candidates.size() != 1) return Checked(Verdict::City, reason);
    const City& city = index_.cities[candidates[0].city];
    const std::vector<std::string>& remainders = city.remainderCodes;
    std::u16string_view rest = std::u16string_view(folded_.text).substr(cityEnd_);
    if (!city.numberFollowsRows.empty() && !rest.empty() && IsDigit(rest[0])) {
      SiblingsFit fit = FitOfSiblings(city.numberFollowsRows, candidates[0].city, rest, cityEnd_);
      if (fit.allowed.size() == 1 && fit.unsure.empty()) {
        reading_.codes = fit.allowed;
        return Checked(Verdict::Match, Reason::None);
      }
    }
    if (remainders.size() == 1) reading_.codes = remainders;
    return Checked(Verdict::City, reason);
  }

  // The prefecture and city the candidates share; a designated city where only their wards differ.
  void DescribeCities(const std::vector<Candidate>& candidates) {
    const City& first = index_.cities[candidates.front().city];
    bool onePrefecture = true, oneName = true, oneDesignated = true;
    for (const Candidate& candidate : candidates) {
      const City& city = index_.cities[candidate.city];
      onePrefecture = onePrefecture && city.prefecture == first.prefecture;
      oneName = oneName && city.name == first.name;
      oneDesignated = oneDesignated && city.designated == first.designated;
    }
    reading_.prefecture = onePrefecture ? index_.prefectures[first.prefecture] : u"";
    if (oneName)
      reading_.city = first.name;
    else if (onePrefecture && oneDesignated)
      reading_.city = first.designated;
  }

  // A 〒 code in the text that is not the one read: both are candidates, or the code decides
  // among the candidates it is one of. The last step of a reading: it hands the reading over.
  Reading Checked(Verdict verdict, Reason reason) {
    reading_.verdict = verdict;
    reading_.reason = reason;
    if (givenCode_.empty() || verdict == Verdict::City) return std::move(reading_);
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
    return std::move(reading_);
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
