#include "address/AddressReader.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "address/AddressIndex.h"
#include "address/BusinessNames.h"
#include "address/HouseNumbers.h"
#include "address/MatchText.h"
#include "address/StreetDirections.h"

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
    if (c >= u'\u3040' && c < 0xD800) {  // kana and kanji, most of an address: told at once
      japanese = true;
      continue;
    }
    if (c < u' ' || c == u'\x7F' || c == u'\uFFFD') return Reason::BadInput;
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) return Reason::BadInput;
      ++i;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return Reason::BadInput;
    }
    // Once Japanese is seen, Latin letters no longer matter.
    if (!japanese) {
      japanese = IsJapanese(c);
      latin = latin || IsLatinLetter(c) || (c >= u'Ａ' && c <= u'ｚ');
    }
  }
  if (japanese) return std::nullopt;
  return latin ? Reason::Latin : Reason::BadInput;
}

// A code in front of the address: 〒 or not, 1000005, 100-0005, or 100005 where a spreadsheet
// dropped the leading 0, in digits (千代田区 folds to digits too). Read at position, and
// advances it past the code.
std::string LeadingCode(const FoldedText& text, std::u16string_view source, std::size_t& position) {
  std::u16string_view folded = text.text;
  std::size_t at = position + (folded.substr(position).starts_with(u'〒') ? 1 : 0);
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
  // 饅頭屋町烏丸通三条下ル595: a street description between the town area and the number. Only
  // text with a 通 has one, and most has none: looked for only then.
  std::size_t street = rest.find(u'通') == std::u16string_view::npos ? 0 : AfterStreetDirections(rest);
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

// A reading's codes in order; most readings have one, which needs no sort.
void SortCodes(std::vector<std::string>& codes) {
  if (codes.size() > 1) std::sort(codes.begin(), codes.end());
}

// The address folded, into buffers kept per thread from read to read. Longer text is no address
// and is folded no further than that, so that the buffers stay small.
const FoldedText& FoldedAddress(std::u16string_view source) {
  thread_local FoldedText folded;
  FoldForMatching(source.substr(0, kLongestAddress + 1), folded);
  return folded;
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
  // Reads source into reading, a fresh one.
  AddressRead(const AddressIndex& index, const BusinessNames& businesses, std::u16string_view source, Reading& reading)
      : index_(index), businesses_(businesses), source_(source), folded_(FoldedAddress(source)), reading_(reading) {}

  void Run() {
    if (std::optional<Reason> reason = Unreadable(source_)) return Nothing(*reason);
    std::size_t position = 0;
    givenCode_ = LeadingCode(folded_, source_, position);
    std::size_t length = 0;
    std::span<const std::uint32_t> cities = PrefectureAndCity(position, length);
    if (prefecture_ < 0 && cities.empty()) {
      std::size_t start = AfterFrontName(position);
      if (start != position) cities = PrefectureAndCity(position = start, length);
    }
    // Kept per thread from read to read, as the folded text is: no allocation on each.
    thread_local std::vector<Candidate> candidates;
    candidates.clear();
    for (std::uint32_t city : cities)
      if (prefecture_ < 0 || index_.cities[city].prefecture == static_cast<std::uint32_t>(prefecture_))
        candidates.emplace_back().city = city;
    if (candidates.empty()) {
      if (AtBusiness(candidates, position)) return;
      // 神奈川県府中市: a prefecture that contradicts the city reads as nothing.
      return Nothing(Reason::UnknownCity);
    }
    cityEnd_ = position + length;
    for (Candidate& candidate : candidates) ReadTownArea(candidate);
    return Decide(candidates);
  }

 private:
  // The longest prefecture at position, read into reading_ and position moved past it, and the
  // cities of the longest city name after it; length gets that name's length.
  std::span<const std::uint32_t> PrefectureAndCity(std::size_t& position, std::size_t& length) {
    std::u16string_view text = folded_.text;
    prefecture_ = index_.LongestPrefecture(text.substr(position), length);
    if (prefecture_ >= 0) {
      reading_.prefecture = index_.prefectures[static_cast<std::size_t>(prefecture_)];
      position += length;
    }
    return index_.LongestCity(text.substr(position), length);
  }

  // 富士通株式会社沼津工場 静岡県沼津市…: where no prefecture or city starts the text, one may
  // start after a name set apart by a space or 御中. Where the address starts, or position for
  // none; the name is kept for the business file.
  std::size_t AfterFrontName(std::size_t position) {
    std::u16string_view text = folded_.text;
    std::size_t length = 0;
    for (std::size_t start = position + 1; start < text.size(); ++start) {
      bool apart = text.substr(0, start).ends_with(u"御中");
      for (std::size_t s = folded_.origin[start - 1] + 1; !apart && s < folded_.origin[start]; ++s)
        apart = IsSpace(source_[s]);
      if (!apart) continue;
      // 山田商店 〒163-0506 東京都…: the code after the name is the address's.
      std::size_t address = start;
      std::string code = givenCode_.empty() ? LeadingCode(folded_, source_, address) : "";
      if (index_.LongestPrefecture(text.substr(address), length) < 0 &&
          index_.LongestCity(text.substr(address), length).empty())
        continue;
      if (NamesAPrefecture(text.substr(position, start - position))) break;
      if (!code.empty()) givenCode_ = code;
      std::size_t from = folded_.origin[position];
      front_ = source_.substr(from, folded_.origin[start] - from);
      return address;
    }
    return position;
  }

  // 神奈川 府中市…: a prefecture written without 県 is no name in front of the address, and does
  // not let the city after it be read as if nothing stood there.
  bool NamesAPrefecture(std::u16string_view front) const {
    if (front.ends_with(u"御中")) return false;
    return std::any_of(index_.prefectures.begin(), index_.prefectures.end(), [&](const std::u16string& prefecture) {
      std::u16string folded = FoldedKey(prefecture);
      return front.ends_with(folded) || front.ends_with(std::u16string_view(folded).substr(0, folded.size() - 1));
    });
  }

  void ReadTownArea(Candidate& candidate) const {
    std::u16string_view after = std::u16string_view(folded_.text).substr(cityEnd_);
    std::size_t length = 0, skipped = 0;
    candidate.rows = index_.TownAt(candidate.city, after, length, skipped);
    candidate.townStart = cityEnd_ + skipped;
    candidate.townEnd = candidate.townStart + length;
  }

  void Decide(std::vector<Candidate>& candidates) {
    // The town area decides among cities of the same name: the longest reading wins.
    std::size_t longest = 0;
    for (const Candidate& candidate : candidates)
      if (!candidate.rows.empty()) longest = std::max(longest, candidate.townEnd);
    if (longest > 0)
      std::erase_if(candidates, [&](const Candidate& c) { return c.rows.empty() || c.townEnd != longest; });
    DescribeCities(candidates);
    if (AtBusiness(candidates, longest > 0 ? longest : cityEnd_)) return;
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
    SortCodes(reading_.codes);
    if (reading_.codes.size() == 1) return Checked(Verdict::Match, Reason::None);
    return Checked(Verdict::Ambiguous, Reason::NeedsNotes);
  }

  // A business or post-office box that the business file lists where the address is (after the
  // town area read, or after the city or prefecture for a box): its own code. candidates: the
  // cities read, one or none; after: where the text after what was read starts.
  bool AtBusiness(const std::vector<Candidate>& candidates, std::size_t after) {
    if (candidates.size() > 1) return false;
    BusinessPlace place;
    if (prefecture_ >= 0) place.prefecture = static_cast<std::uint32_t>(prefecture_);
    if (!candidates.empty()) place.city = candidates[0].city;
    if (!candidates.empty() && !candidates[0].rows.empty()) place.townRow = candidates[0].rows.front();
    place.after = source_.substr(folded_.origin[after]);
    place.front = front_;
    std::vector<std::uint32_t> found = businesses_.Named(place);
    if (found.empty()) return false;
    const BusinessRow& first = index_.businesses[found.front()];
    bool oneName = true, onePlace = true;
    for (std::uint32_t each : found) {
      const BusinessRow& business = index_.businesses[each];
      AddCode(reading_.codes, business.code);
      oneName = oneName && business.name == first.name;
      onePlace = onePlace && business.prefecture == first.prefecture && business.city == first.city;
    }
    SortCodes(reading_.codes);
    if (oneName) reading_.name = first.name;
    if (candidates.empty() && onePlace) {
      reading_.prefecture = first.prefecture;
      reading_.city = first.city;
    }
    if (place.townRow) reading_.townArea = index_.rows[*place.townRow].townArea;
    reading_.rest = RestAfter(after);
    if (reading_.codes.size() == 1)
      Checked(Verdict::Match, Reason::None);
    else
      Checked(Verdict::Ambiguous, Reason::NeedsNotes);
    return true;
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
  void InBuilding(const std::vector<std::uint32_t>& rows, std::u16string_view rest, std::size_t townEnd) {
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
    SortCodes(reading_.codes);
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
  void ByNotes(const std::vector<Candidate>& candidates, std::u16string_view rest, std::size_t townEnd) {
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
    SortCodes(fit.allowed);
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
    std::u16string street = StreetOf(townStart, rest);
    numbers.street = street;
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

  // The street description the address writes before the town area (烏丸通松原下る大黒町) or right
  // after it (大黒町烏丸通松原下ル), as StreetKey gives it; empty for none.
  std::u16string StreetOf(std::size_t townStart, std::u16string_view rest) const {
    std::u16string_view before = std::u16string_view(folded_.text).substr(cityEnd_, townStart - cityEnd_);
    if (AfterStreetDirections(before) > 0) return StreetKey(before);
    std::size_t street = AfterStreetDirections(rest);
    if (street > 0 && rest.substr(0, street).find(u'通') != std::u16string_view::npos) return StreetKey(rest);
    return {};
  }

  // The city but no town area: the city's one catch-all code as a candidate, or, with the
  // published file, its code for a number right after the city.
  void CityOnly(const std::vector<Candidate>& candidates, Reason reason) {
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
  // among the candidates it is one of. The last step of a reading.
  void Checked(Verdict verdict, Reason reason) {
    reading_.verdict = verdict;
    reading_.reason = reason;
    if (givenCode_.empty() || verdict == Verdict::City) return;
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
  }

  void Nothing(Reason reason) {
    Reading nothing;
    nothing.reason = reason;
    nothing.prefecture = std::move(reading_.prefecture);
    reading_ = std::move(nothing);
  }

  std::u16string RestAfter(std::size_t foldedPosition) const {
    return Trimmed(source_.substr(folded_.origin[foldedPosition]));
  }

  const AddressIndex& index_;
  const BusinessNames& businesses_;
  std::u16string_view source_;
  const FoldedText& folded_;
  std::string givenCode_;
  int prefecture_ = -1;
  std::u16string_view front_;  // a name written in front of the address
  std::size_t cityEnd_ = 0;
  Reading& reading_;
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
    : index_(std::make_unique<AddressIndex>(nationalRows, businessRows)),
      businesses_(std::make_unique<BusinessNames>(*index_)) {}

AddressReader::~AddressReader() = default;

Reading AddressReader::Read(std::u16string_view address) const {
  Reading reading;
  AddressRead(*index_, *businesses_, address, reading).Run();
  return reading;
}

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
