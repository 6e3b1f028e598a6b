#include "address/BusinessNames.h"

#include <algorithm>
#include <span>

#include "address/AddressIndex.h"
#include "address/MatchText.h"

namespace address {
namespace {

constexpr std::u16string_view kBox = u"私書箱";
// Written with a business's name or not, folded: the kind of company, and the letter's 御中.
constexpr std::u16string_view kLeftOut[] = {u"株式会社", u"(株)", u"有限会社", u"(有)", u"御中"};

// A number of at most six digits at the start of text; digits gets how many there were.
int NumberAt(std::u16string_view text, std::size_t& digits) {
  int value = 0;
  for (digits = 0; digits < text.size() && IsDigit(text[digits]); ++digits)
    if (digits < 6) value = value * 10 + (text[digits] - u'0');
  return value;
}

// The length of a number's unit at the start of text, or 0.
std::size_t UnitAt(std::u16string_view text) {
  for (std::u16string_view unit : {u"丁目", u"丁", u"番地", u"番", u"号", u"地割"})
    if (text.starts_with(unit)) return unit.size();
  return 0;
}

bool IsNumber(std::u16string_view part) { return part.starts_with(u'#'); }

bool Agrees(const BusinessNames::Location& written, const BusinessNames::Location& listed) {
  std::span<const std::u16string> one = written.parts, other = listed.parts;
  // A 小字 written on one side only: 野木245-9 and 野木字山口245-9.
  if (!one.empty() && !other.empty() && IsNumber(one.front()) != IsNumber(other.front())) {
    if (IsNumber(one.front()))
      other = other.subspan(1);
    else
      one = one.subspan(1);
  }
  std::size_t both = std::min(one.size(), other.size());
  if (!std::equal(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(both), other.begin())) return false;
  return written.floor == 0 || listed.floor == 0 || written.floor == listed.floor;
}

std::u16string NumberText(int number) {
  std::u16string text;
  for (char c : std::to_string(number)) text += static_cast<char16_t>(c);
  return text;
}

std::u16string BoxKey(std::u16string_view office, int number) {
  return std::u16string(office) + u'#' + NumberText(number);
}

// The boxes that a business file's street part names in brackets, as BoxKey gives them:
// （札幌中央郵便局私書箱第１６７号）, or with several numbers （晴海郵便局私書箱第１７２・３０２・３０３号）.
std::vector<std::u16string> BoxKeys(std::u16string_view street) {
  std::vector<std::u16string> keys;
  for (std::size_t open = street.find(u'（'); open != std::u16string_view::npos; open = street.find(u'（', open + 1)) {
    std::u16string folded = FoldedKey(street.substr(open + 1, street.find(u'）', open) - open - 1));
    std::size_t box = folded.find(kBox);
    if (box == std::u16string::npos || box == 0) continue;
    std::u16string_view numbers = std::u16string_view(folded).substr(box + kBox.size());
    if (numbers.starts_with(u'第')) numbers.remove_prefix(1);
    for (;;) {
      std::size_t digits = 0;
      int number = NumberAt(numbers, digits);
      if (digits == 0) break;
      keys.push_back(BoxKey(std::u16string_view(folded).substr(0, box), number));
      numbers.remove_prefix(digits);
      if (!numbers.starts_with(u'・')) break;
      numbers.remove_prefix(1);
    }
  }
  return keys;
}

}  // namespace

// Text folded as the reader folds it, with the words of kLeftOut taken out. A name is told apart
// from what stands around it by a space or a word taken out: cut[i] says one stands before
// character i (and cut[size], at the end, always).
class BusinessNames::NameText {
 public:
  struct Written {
    std::size_t end = 0;
    bool agrees = false;
  };

  explicit NameText(std::u16string_view source) {
    if (source.empty()) {  // no name in front of the address, as most have: nothing to fold
      cut_.push_back(true);
      return;
    }
    FoldedText folded = FoldForMatching(source);
    std::u16string_view text = folded.text;
    std::size_t sourceEnd = 0;
    bool apart = false;
    for (std::size_t i = 0; i < text.size();) {
      for (std::size_t s = sourceEnd; s < folded.origin[i]; ++s) apart = apart || IsSpace(source[s]);
      auto word = std::find_if(std::begin(kLeftOut), std::end(kLeftOut), [&](std::u16string_view left) {
        return text[i] == left[0] && text.substr(i).starts_with(left);
      });
      std::size_t length = word == std::end(kLeftOut) ? 1 : word->size();
      sourceEnd = std::max<std::size_t>(sourceEnd, folded.origin[i + length - 1] + 1);
      if (word == std::end(kLeftOut)) {
        text_.push_back(text[i]);
        cut_.push_back(apart || text[i] == u' ');  // the space FoldForMatching keeps between numbers
        apart = text[i] == u' ';
      } else {
        apart = true;
      }
      i += length;
    }
    cut_.push_back(true);
  }

  const std::u16string& Text() const { return text_; }

  // Where the text names name last as a word of its own, and whether the location written
  // before it agrees with listed; none where it does not name it so.
  std::optional<Written> Last(const std::u16string& name, const Location& listed) const {
    std::optional<Written> last;
    for (std::size_t at = text_.find(name); at != std::u16string::npos; at = text_.find(name, at + 1)) {
      std::u16string_view before = std::u16string_view(text_).substr(0, at);
      if (cut_[at + name.size()] && ApartFromLocation(at, before, listed))
        last = Written{at + name.size(), Agrees(LocationOf(before), listed)};
    }
    return last;
  }

  // Whether the text names name anywhere, ending where a word ends.
  bool Mentions(const std::u16string& name) const {
    for (std::size_t at = text_.find(name); at != std::u16string::npos; at = text_.find(name, at + 1))
      if (cut_[at + name.size()]) return true;
    return false;
  }

 private:
  // A name starts the text, or follows a space, a number, a floor, a room, or the building the
  // business file writes: not the middle of another word.
  bool ApartFromLocation(std::size_t at, std::u16string_view before, const Location& listed) const {
    if (at == 0 || cut_[at] || IsDigit(before.back())) return true;
    for (std::u16string_view mark : {u"階", u"f", u"号", u"室"})
      if (before.ends_with(mark)) return true;
    return !listed.building.empty() && before.ends_with(listed.building);
  }

  std::u16string text_;
  std::vector<bool> cut_;
};

BusinessNames::Location BusinessNames::LocationOf(std::u16string_view folded) {
  Location location;
  location.floor = FloorOf(folded);
  // The address ends with the last number that a unit, a space or the end follows, or that goes
  // on from a unit or a hyphen or ノ: 5-3 of 5-3千葉ビル8f, but 8 is the building's. Without one,
  // it ends with the first number that is no floor (1 of 1仙台第4合同庁舎).
  std::size_t end = 0, first = 0;
  for (std::size_t i = 0; i < folded.size();) {
    if (!IsDigit(folded[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < folded.size() && IsDigit(folded[i])) ++i;
    std::u16string_view next = folded.substr(i);
    bool continues = start == end && end > 0;  // right after a unit or a join: 19 of 45-19桑山ビル
    bool joined = (next.starts_with(u'-') || next.starts_with(u'ノ')) && next.size() > 1 && IsDigit(next[1]);
    if (continues || next.empty() || next.starts_with(u' ')) end = i;
    if (joined) end = i + 1;
    if (UnitAt(next) > 0) end = i + UnitAt(next);
    if (first == 0 && !next.starts_with(u'階') && !next.starts_with(u'f')) first = i;
  }
  if (end == 0) end = first;
  location.building = folded.substr(end);
  // Its numbers, and the names between them without 大字, 字, 第, the units and the joins.
  std::u16string_view address = folded.substr(0, end);
  std::u16string name;
  auto endName = [&] {
    if (!name.empty()) location.parts.push_back(std::move(name));
    name.clear();
  };
  for (std::size_t i = 0; i < address.size();) {
    std::u16string_view here = address.substr(i);
    if (IsDigit(here[0])) {
      endName();
      std::size_t digits = 0;
      location.parts.push_back(u'#' + NumberText(NumberAt(here, digits)));
      i += digits;
      continue;
    }
    std::size_t skip = here.starts_with(u"大字") ? 2 : UnitAt(here);
    if (skip == 0 && std::u16string_view(u"字第-ノ ").find(here[0]) != std::u16string_view::npos) skip = 1;
    if (skip == 0) name.push_back(here[0]);
    i += std::max<std::size_t>(skip, 1);
  }
  endName();
  return location;
}

BusinessNames::BusinessNames(const AddressIndex& index) {
  std::unordered_map<std::u16string, std::uint32_t> cityByName;  // prefecture, '\n', city
  for (std::uint32_t i = 0; i < index.cities.size(); ++i) {
    const City& city = index.cities[i];
    cityByName.emplace(index.prefectures[city.prefecture] + u'\n' + city.name, i);
  }
  listed_.reserve(index.businesses.size());
  listedTownRows_.resize(index.rows.size());
  for (std::uint32_t i = 0; i < index.businesses.size(); ++i) {
    const BusinessRow& business = index.businesses[i];
    auto city = cityByName.find(business.prefecture + u'\n' + business.city);
    if (city == cityByName.end()) continue;
    Listed entry;
    entry.business = i;
    entry.city = city->second;
    entry.prefecture = index.cities[city->second].prefecture;
    std::u16string_view written = business.townArea;
    std::u16string place = FoldedKey(written.substr(0, written.find(u'（')));
    std::size_t length = 0, skipped = 0;
    std::span<const std::uint32_t> rows = index.TownAt(entry.city, place, length, skipped);
    if (!rows.empty()) entry.townRow = rows.front();
    entry.location = LocationOf(std::u16string_view(place).substr(rows.empty() ? 0 : skipped + length));
    std::u16string_view name = business.name;
    entry.names.push_back(NameText(name).Text());
    std::size_t note = name.rfind(u'（');
    if (name.ends_with(u'）') && note != std::u16string_view::npos && note > 0)
      entry.names.push_back(NameText(name.substr(0, note)).Text());
    std::erase(entry.names, std::u16string());

    auto number = static_cast<std::uint32_t>(listed_.size());
    std::vector<std::u16string> boxes = BoxKeys(written);
    entry.boxed = !boxes.empty();
    for (std::u16string& box : boxes) {
      longestOffice_ = std::max(longestOffice_, box.find(u'#'));
      byBox_[std::move(box)].push_back(number);
    }
    if (entry.townRow) {
      byTownRow_[*entry.townRow].push_back(number);
      listedTownRows_[*entry.townRow] = true;
    } else {
      byCity_[entry.city].push_back(number);
    }
    listed_.push_back(std::move(entry));
  }
}

std::vector<std::uint32_t> BusinessNames::Named(const BusinessPlace& place) const {
  if (place.after.empty() && place.front.empty()) return {};
  bool box = place.after.find(kBox) != std::u16string_view::npos;
  // The businesses listed in the town area read, or in the city for those the national file
  // lists no town area of.
  auto inTown = place.townRow && listedTownRows_[*place.townRow] ? byTownRow_.find(*place.townRow) : byTownRow_.end();
  auto inCity = place.city && !place.townRow ? byCity_.find(*place.city) : byCity_.end();
  if (!box && inTown == byTownRow_.end() && inCity == byCity_.end()) return {};
  NameText text(place.after);
  std::vector<std::uint32_t> found;
  if (box) found = InBox(place, text);  // 私書箱 may also be part of a name: 札幌私書箱センター
  if (found.empty() && inTown != byTownRow_.end()) found = ByName(place, text, inTown->second);
  if (found.empty() && inCity != byCity_.end()) found = ByName(place, text, inCity->second);
  return found;
}

// A box is known by its office and number wherever it is written; the place read, where there
// is one, must be the business's.
std::vector<std::uint32_t> BusinessNames::InBox(const BusinessPlace& place, const NameText& text) const {
  std::u16string_view written = text.Text();
  std::size_t at = written.find(kBox);
  if (at == std::u16string_view::npos) return {};
  std::u16string_view numbers = written.substr(at + kBox.size());
  if (numbers.starts_with(u'第')) numbers.remove_prefix(1);
  std::size_t digits = 0;
  int number = NumberAt(numbers, digits);
  if (digits == 0) return {};
  for (std::size_t length = std::min(longestOffice_, at); length > 0; --length) {
    auto boxed = byBox_.find(BoxKey(written.substr(at - length, length), number));
    if (boxed == byBox_.end()) continue;
    Location location = LocationOf(written.substr(0, at - length));
    std::vector<std::uint32_t> found, named;
    for (std::uint32_t each : boxed->second) {
      const Listed& entry = listed_[each];
      bool elsewhere = (place.prefecture && *place.prefecture != entry.prefecture) ||
                       (place.city && *place.city != entry.city) || (place.townRow && place.townRow != entry.townRow);
      if (elsewhere || (place.townRow && !Agrees(location, entry.location))) continue;
      found.push_back(entry.business);
      // Businesses that share a box: the name written tells them apart.
      if (std::any_of(entry.names.begin(), entry.names.end(),
                      [&](const std::u16string& name) { return text.Mentions(name); }))
        named.push_back(entry.business);
    }
    return named.empty() ? found : named;
  }
  return {};
}

// The name written last (the addressee, after a building that is a business too), the longest
// of those that end there, or a name in front of the address; of its businesses, those whose
// location agrees with the address's: a name written at another number is no other business's.
std::vector<std::uint32_t> BusinessNames::ByName(const BusinessPlace& place, const NameText& text,
                                                 const std::vector<std::uint32_t>& entries) const {
  NameText front(place.front);
  Location whole = front.Text().empty() ? Location() : LocationOf(text.Text());
  std::vector<std::uint32_t> found;
  std::pair<std::size_t, std::size_t> best;  // where the name ends, its length
  for (std::uint32_t each : entries) {
    const Listed& entry = listed_[each];
    if (entry.boxed) continue;  // a box's code only for the box
    for (const std::u16string& name : entry.names) {
      std::optional<NameText::Written> written =
          front.Text() == name ? NameText::Written{0, Agrees(whole, entry.location)} : text.Last(name, entry.location);
      std::pair<std::size_t, std::size_t> rank{written ? written->end : 0, name.size()};
      if (!written || rank < best) continue;
      if (rank > best) found.clear();
      best = rank;
      if (written->agrees && std::find(found.begin(), found.end(), entry.business) == found.end())
        found.push_back(entry.business);
    }
  }
  return found;
}

}  // namespace address
