#include "address/TownAreaNotes.h"

#include <algorithm>
#include <limits>

#include "address/MatchText.h"
#include "address/StreetDirections.h"

namespace address {

namespace {

constexpr std::u16string_view kUnlisted = u"以下に掲載がない場合";
// 琴平町の次に番地がくる場合, 琴平町の次に４２７番地以降がくる場合
constexpr std::u16string_view kNext = u"の次に";
constexpr std::u16string_view kComes = u"がくる場合";
constexpr std::u16string_view kWhole = u"一円";
constexpr std::u16string_view kExcept = u"を除く";
constexpr int kNoLimit = std::numeric_limits<int>::max();

// The numbers a note counts, in the order an address writes them; 地割 stands where 丁目 does.
enum class Unit { None, Chome, Chiwari, Banchi, Go };

int Place(Unit unit) {
  switch (unit) {
    case Unit::Chome:
    case Unit::Chiwari:
      return 0;
    case Unit::Banchi:
      return 1;
    case Unit::Go:
      return 2;
    case Unit::None:
      break;
  }
  return 0;
}

struct Range {
  int low, high;
};

// Numbers of one unit: １～１９丁目, １・３・５番地, ５００番地以上.
struct NumberSet {
  Unit unit = Unit::None;
  std::vector<Range> ranges;
};

bool EndsWith(std::u16string_view text, std::u16string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool StartsWith(std::u16string_view text, std::u16string_view head) { return text.substr(0, head.size()) == head; }

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'０' && c <= u'９') return c - u'０';
  return -1;
}

bool HasDigit(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return DigitValue(c) >= 0; });
}

// Splits at the separator where it stands outside 「」.
std::vector<std::u16string_view> SplitOutsideQuotes(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> items;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'「') ++depth;
    if (text[i] == u'」' && depth > 0) --depth;
    if (text[i] == separator && depth == 0) {
      items.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  items.push_back(text.substr(start));
  return items;
}

std::u16string_view Unquoted(std::u16string_view text) {
  if (text.size() >= 2 && text.front() == u'「' && text.back() == u'」') return text.substr(1, text.size() - 2);
  return text;
}

// Reads the numbers of one list item: groups of numbers, each closed by its unit
// (１丁目１～１３番地 gives 丁目 {1} and 番地 {1..13}). False for anything else.
class NumberReader {
 public:
  explicit NumberReader(std::u16string_view text) : text_(text) {}

  bool Read(std::vector<NumberSet>& sets) {
    NumberSet current;
    while (at_ < text_.size()) {
      int low = 0, high = 0;
      if (!Number(low)) return false;
      Unit unit = UnitHere();
      high = low;
      // The unit may stand after both numbers (１～５番地) or after each (第１地割～第５地割).
      if (Skip(u"～") || Skip(u"〜")) {
        if (!Number(high) || high < low) return false;
        Unit second = UnitHere();
        if (unit != Unit::None && second != Unit::None && unit != second) return false;
        if (second != Unit::None) unit = second;
      }
      current.ranges.push_back({low, high});
      if (unit != Unit::None) {
        if (current.unit != Unit::None && current.unit != unit) return false;
        current.unit = unit;
        if (Skip(u"以上") || Skip(u"以降"))
          current.ranges.back().high = kNoLimit;
        else if (Skip(u"以下"))
          current.ranges.back().low = 1;
      }
      if (Skip(u"・")) continue;
      if (current.unit == Unit::None && at_ < text_.size()) return false;
      sets.push_back(std::move(current));
      current = NumberSet{};
    }
    return !sets.empty();
  }

 private:
  bool Skip(std::u16string_view word) {
    if (!StartsWith(text_.substr(at_), word)) return false;
    at_ += word.size();
    return true;
  }
  bool Number(int& value) {
    Skip(u"第");
    std::size_t start = at_;
    long long number = 0;
    for (; at_ < text_.size() && DigitValue(text_[at_]) >= 0; ++at_) {
      number = std::min<long long>(number * 10 + DigitValue(text_[at_]), kNoLimit);
    }
    value = static_cast<int>(number);
    return at_ > start;
  }
  Unit UnitHere() {
    if (Skip(u"丁目") || Skip(u"丁")) return Unit::Chome;
    if (Skip(u"地割")) return Unit::Chiwari;
    if (Skip(u"番地") || Skip(u"番")) return Unit::Banchi;
    if (Skip(u"号")) return Unit::Go;
    return Unit::None;
  }

  std::u16string_view text_;
  std::size_t at_ = 0;
};

// Where a name ends in a range of 地割 (種市第１５地割～第２１地割), the range's start; npos for
// any other name, 杉名畑４４地割 among them.
std::size_t ChiwariRangeStart(std::u16string_view name, std::vector<NumberSet>& sets) {
  for (std::size_t i = 1; i < name.size(); ++i) {
    bool starts = name[i] == u'第' || (DigitValue(name[i]) >= 0 && DigitValue(name[i - 1]) < 0 && name[i - 1] != u'第');
    if (!starts) continue;
    std::u16string_view range = name.substr(i);
    sets.clear();
    if (range.find(u'～') != std::u16string_view::npos && NumberReader(range).Read(sets) && sets.size() == 1 &&
        sets.front().unit == Unit::Chiwari) {
      return i;
    }
  }
  return std::u16string_view::npos;
}

Fit Not(Fit fit) {
  if (fit == Fit::Allowed) return Fit::NotAllowed;
  if (fit == Fit::NotAllowed) return Fit::Allowed;
  return Fit::CannotTell;
}

}  // namespace

// A note read into a tree of tests on an address's numbers and names.
class NoteRule {
 public:
  enum class Kind {
    Open,             // no note: every address
    Unknown,          // a note this code does not read
    Rest,             // （その他）
    ExceptBuildings,  // （次のビルを除く）
    Floor,            // （１階）
    OtherFloors,      // （地階・階層不明）
    ChomeKind,        // （丁目）
    BanchiKind,       // （番地）
    NoNumber,         // （無番地）
    Numbers,          // an item of numbers, each set to be met
    Name,             // an item naming a part of the town area
    AnyOf,            // a list of items
    AllOf,            // an item and its qualifier
    Not,              // …を除く
  };

  explicit NoteRule(Kind kind) : kind_(kind) {}

  static NoteRule Read(std::u16string_view note);
  // The numbers a town area's name limits it to, and its note besides.
  static NoteRule Within(std::vector<NumberSet> sets, NoteRule note) {
    NoteRule rule(Kind::AllOf);
    rule.parts_.push_back(NoteRule(Kind::Numbers));
    rule.parts_.back().sets_ = std::move(sets);
    rule.parts_.push_back(std::move(note));
    return rule;
  }

  Kind RuleKind() const { return kind_; }
  bool CountsChome() const;
  bool OnlyStreets() const;
  bool NamesStreet(const AddressNumbers& numbers) const;
  Fit FitOf(const AddressNumbers& numbers) const;

 private:
  static NoteRule ReadList(std::u16string_view list);
  static NoteRule ReadItem(std::u16string_view item);
  static NoteRule Excluding(std::u16string_view list) {
    NoteRule excluded = ReadList(list);
    if (excluded.kind_ == Kind::Unknown) return excluded;
    NoteRule rule(Kind::Not);
    rule.parts_.push_back(std::move(excluded));
    return rule;
  }
  Fit NumbersFit(const AddressNumbers& numbers) const;
  // Whether the address names this item's part, at the start of the text after the town area
  // or in the text before it.
  bool Names(const AddressNumbers& numbers) const;
  Fit ListFit(const AddressNumbers& numbers) const;
  Unit FirstUnit() const;

  Kind kind_;
  int floor_ = 0;
  std::u16string name_;
  std::u16string street_;  // for a name that is a street description, its StreetKey
  std::vector<NumberSet> sets_;
  std::vector<NoteRule> parts_;
};

NoteRule NoteRule::Read(std::u16string_view note) {
  if (note.empty()) return NoteRule(Kind::Open);
  if (note == u"その他" || note == u"上記以外") return NoteRule(Kind::Rest);
  if (note == u"次のビルを除く") return NoteRule(Kind::ExceptBuildings);
  if (note == u"地階・階層不明") return NoteRule(Kind::OtherFloors);
  if (note == u"丁目") return NoteRule(Kind::ChomeKind);
  if (note == u"番地") return NoteRule(Kind::BanchiKind);
  if (note == u"無番地") return NoteRule(Kind::NoNumber);
  if (EndsWith(note, u"階")) {
    std::vector<NumberSet> sets;
    NoteRule rule(Kind::Floor);
    if (!NumberReader(note.substr(0, note.size() - 1)).Read(sets) || sets.size() != 1 ||
        sets.front().ranges.size() != 1 || sets.front().unit != Unit::None ||
        sets.front().ranges.front().low != sets.front().ranges.front().high) {
      return NoteRule(Kind::Unknown);
    }
    rule.floor_ = sets.front().ranges.front().low;
    return rule;
  }
  if (EndsWith(note, kExcept)) return Excluding(note.substr(0, note.size() - kExcept.size()));
  return ReadList(note);
}

NoteRule NoteRule::ReadList(std::u16string_view list) {
  NoteRule rule(Kind::AnyOf);
  for (std::u16string_view item : SplitOutsideQuotes(list, u'、')) {
    rule.parts_.push_back(ReadItem(Unquoted(item)));
    if (rule.parts_.back().kind_ == Kind::Unknown) return NoteRule(Kind::Unknown);
  }
  // A number without a unit takes the unit of the item after it (１、２丁目); the last one of a
  // list is a 番地, as in 「１７４を除く」.
  Unit next = Unit::Banchi;
  for (auto part = rule.parts_.rbegin(); part != rule.parts_.rend(); ++part) {
    if (part->kind_ != Kind::Numbers) continue;
    if (part->sets_.back().unit == Unit::None) part->sets_.back().unit = next;
    next = part->sets_.front().unit;
  }
  return rule;
}

NoteRule NoteRule::ReadItem(std::u16string_view item) {
  if (item.empty()) return NoteRule(Kind::Unknown);
  // An item with its own exclusion: 下久保「１７４を除く」, 下久保「１７４」を除く; or with a quoted
  // part of another form, which only narrows it: 東堀川通塩小路下る「５－３」.
  std::size_t quote = item.find(u'「');
  if (quote != std::u16string_view::npos && quote > 0) {
    std::u16string_view qualifier = item.substr(quote);
    bool excludes = EndsWith(qualifier, u"を除く」") || EndsWith(qualifier, u"」を除く");
    bool closed = qualifier.back() == u'」' && qualifier.find(u'「', 1) == std::u16string_view::npos;
    if (!excludes && !closed) return NoteRule(Kind::Unknown);
    NoteRule rule(Kind::AllOf);
    rule.parts_.push_back(ReadItem(item.substr(0, quote)));
    rule.parts_.push_back(excludes ? Excluding(qualifier.substr(1, qualifier.size() - 1 - 4))
                                   : NoteRule(Kind::Unknown));
    if (rule.parts_.front().kind_ == Kind::Unknown || (excludes && rule.parts_.back().kind_ == Kind::Unknown)) {
      return NoteRule(Kind::Unknown);
    }
    return rule;
  }
  NoteRule numbers(Kind::Numbers);
  if (NumberReader(item).Read(numbers.sets_)) return numbers;
  // Digits that are no numbers of ours (１２３－イ) and words about numbers leave the note
  // unread; names have neither.
  if (HasDigit(item) || item.find_first_of(u"「」（）") != std::u16string_view::npos) return NoteRule(Kind::Unknown);
  for (std::u16string_view word :
       {u"丁目", u"番地", u"地割", u"階", u"除く", u"以外", u"以上", u"以下", u"場合", u"その他"}) {
    if (item.find(word) != std::u16string_view::npos) return NoteRule(Kind::Unknown);
  }
  NoteRule name(Kind::Name);
  name.name_ = item;
  std::u16string folded = FoldedKey(item);
  if (AfterStreetDirections(folded) == folded.size()) name.street_ = StreetKey(folded);
  return name;
}

Unit NoteRule::FirstUnit() const {
  switch (kind_) {
    case Kind::ChomeKind:
      return Unit::Chome;
    case Kind::Numbers:
      return sets_.front().unit;
    case Kind::AnyOf:
    case Kind::AllOf:
    case Kind::Not:
      for (const NoteRule& part : parts_) {
        Unit unit = part.FirstUnit();
        if (unit != Unit::None) return unit;
      }
      return Unit::None;
    default:
      return Unit::None;
  }
}

bool NoteRule::CountsChome() const { return FirstUnit() == Unit::Chome; }

bool NoteRule::OnlyStreets() const {
  switch (kind_) {
    case Kind::Name:
      return !street_.empty();
    case Kind::AllOf:  // a street and what narrows it
      return parts_.front().OnlyStreets();
    case Kind::AnyOf:
      return std::all_of(parts_.begin(), parts_.end(), [](const NoteRule& part) { return part.OnlyStreets(); });
    default:
      return false;
  }
}

bool NoteRule::NamesStreet(const AddressNumbers& numbers) const {
  switch (kind_) {
    case Kind::Name:
      return !street_.empty() && street_ == numbers.street;
    case Kind::AllOf:
      return parts_.front().NamesStreet(numbers);
    case Kind::AnyOf:
      return std::any_of(parts_.begin(), parts_.end(), [&](const NoteRule& part) { return part.NamesStreet(numbers); });
    default:
      return false;
  }
}

Fit NoteRule::FitOf(const AddressNumbers& numbers) const {
  bool anyNumber = numbers.chome || numbers.banchi || numbers.go || numbers.chiwari || !numbers.unlabeled.empty();
  switch (kind_) {
    case Kind::Open:
      return Fit::Allowed;
    case Kind::Unknown:
    case Kind::Rest:
      return Fit::CannotTell;
    case Kind::ExceptBuildings:
      return numbers.namesBuilding ? Fit::NotAllowed : Fit::Allowed;
    case Kind::Floor:
      // An address that names the building without a floor belongs to its 階層不明 code.
      return numbers.floor == floor_ && !numbers.basement ? Fit::Allowed : Fit::NotAllowed;
    case Kind::OtherFloors:
      return numbers.floor && !numbers.basement ? Fit::NotAllowed : Fit::Allowed;
    case Kind::ChomeKind:
      if (numbers.chome) return Fit::Allowed;
      return numbers.banchi ? Fit::NotAllowed : Fit::CannotTell;
    case Kind::BanchiKind:
      if (numbers.chome) return Fit::NotAllowed;
      return numbers.banchi ? Fit::Allowed : Fit::CannotTell;
    case Kind::NoNumber:
      return anyNumber ? Fit::NotAllowed : Fit::CannotTell;
    case Kind::Numbers:
      return NumbersFit(numbers);
    case Kind::Name:
      return Names(numbers) ? Fit::Allowed : Fit::CannotTell;
    case Kind::AnyOf:
      return ListFit(numbers);
    case Kind::AllOf: {
      Fit fit = Fit::Allowed;
      for (const NoteRule& part : parts_) {
        Fit partFit = part.FitOf(numbers);
        if (partFit == Fit::NotAllowed) return Fit::NotAllowed;
        if (partFit == Fit::CannotTell) fit = Fit::CannotTell;
      }
      return fit;
    }
    case Kind::Not:
      return Not(parts_.front().FitOf(numbers));
  }
  return Fit::CannotTell;
}

Fit NoteRule::NumbersFit(const AddressNumbers& numbers) const {
  auto labeled = [&](Unit unit) -> std::optional<int> {
    switch (unit) {
      case Unit::Chome:
        return numbers.chome;
      case Unit::Chiwari:
        return numbers.chiwari;
      case Unit::Banchi:
        return numbers.banchi;
      case Unit::Go:
        return numbers.go;
      case Unit::None:
        break;
    }
    return std::nullopt;
  };
  // The numbers without units go on from the last unit written, else from the note's first.
  int chainStart = Place(sets_.front().unit);
  bool anyLabeled = false;
  for (Unit unit : {Unit::Chome, Unit::Chiwari, Unit::Banchi, Unit::Go}) {
    if (labeled(unit)) chainStart = Place(unit) + 1, anyLabeled = true;
  }
  const std::vector<int>& chain = numbers.unlabeled;
  // Three numbers or more with no unit may start with a 丁目 as well as a 番地: a note that
  // counts 番地 cannot tell which.
  bool chainUnsure = !anyLabeled && chainStart > 0 && chain.size() >= 3;
  // A 丁目 written where the note counts only 番地 and 号 is about another part of the town.
  bool otherKind = numbers.chome && std::none_of(sets_.begin(), sets_.end(),
                                                 [](const NumberSet& set) { return set.unit == Unit::Chome; });
  if (otherKind) return Fit::CannotTell;

  Fit fit = Fit::Allowed;
  for (const NumberSet& set : sets_) {
    std::optional<int> value = labeled(set.unit);
    int place = Place(set.unit) - chainStart;
    if (!value && !chainUnsure && place >= 0 && place < static_cast<int>(chain.size())) {
      value = chain[static_cast<std::size_t>(place)];
    }
    if (!value) {
      fit = Fit::CannotTell;
      continue;
    }
    bool inside = std::any_of(set.ranges.begin(), set.ranges.end(),
                              [&](const Range& range) { return *value >= range.low && *value <= range.high; });
    if (!inside) return Fit::NotAllowed;
  }
  return fit;
}

namespace {

// The text after the town area without a leading 大字 or 字, or a leading 地割 (種市第１６地割鹿糠).
std::u16string_view PartText(std::u16string_view rest) {
  for (std::u16string_view prefix : {u"大字", u"字"}) {
    if (StartsWith(rest, prefix)) return rest.substr(prefix.size());
  }
  std::size_t chiwari = rest.find(u"地割");
  if (chiwari != std::u16string_view::npos && chiwari > 0) {
    std::vector<NumberSet> sets;
    if (NumberReader(rest.substr(0, chiwari + 2)).Read(sets)) return rest.substr(chiwari + 2);
  }
  return rest;
}

}  // namespace

bool NoteRule::Names(const AddressNumbers& numbers) const {
  if (kind_ == Kind::Name) {
    return NamesStreet(numbers) || StartsWith(PartText(numbers.rest), name_) || EndsWith(numbers.before, name_);
  }
  return kind_ == Kind::AllOf && parts_.front().Names(numbers);
}

Fit NoteRule::ListFit(const AddressNumbers& numbers) const {
  // Where the address names one of the listed parts, it is none of the others; any other text
  // may be a part the note does not list or no part at all.
  bool named = std::any_of(parts_.begin(), parts_.end(), [&](const NoteRule& part) { return part.Names(numbers); });
  Fit fit = Fit::NotAllowed;
  for (const NoteRule& part : parts_) {
    Fit partFit = part.FitOf(numbers);
    if (named && (part.kind_ == Kind::Name || part.kind_ == Kind::AllOf) && !part.Names(numbers)) {
      partFit = Fit::NotAllowed;
    }
    if (partFit == Fit::Allowed) return Fit::Allowed;
    if (partFit == Fit::CannotTell) fit = Fit::CannotTell;
  }
  return fit;
}

TownArea::TownArea(std::u16string_view merged, std::u16string_view city) {
  if (merged == kUnlisted) {
    catchAll_ = CatchAll::Unlisted;
  } else if (EndsWith(merged, kComes) && merged.find(kNext) != std::u16string_view::npos) {
    catchAll_ = CatchAll::NumberFollows;
    std::size_t numbers = merged.find(kNext) + kNext.size();
    note_ = merged.substr(numbers, merged.size() - kComes.size() - numbers);
    if (note_ != u"番地") rule_ = std::make_unique<const NoteRule>(NoteRule::Read(note_));
    return;
  } else if (EndsWith(merged, kWhole) && merged.size() > kWhole.size() &&
             city.find(merged.substr(0, merged.size() - kWhole.size())) != std::u16string_view::npos) {
    catchAll_ = CatchAll::Whole;
  }
  if (catchAll_ != CatchAll::None) return;

  std::size_t open = merged.find(u'（');
  name_ = merged.substr(0, open);
  if (open == std::u16string_view::npos) {
    LimitByChiwariInName();
    return;
  }
  std::size_t close = merged.rfind(u'）');
  if (close != std::u16string_view::npos && close > open && close + 1 < merged.size() && EndsWith(merged, u"階")) {
    // A floor after a note of the building's own: 名駅ミッドランドスクエア（高層棟）１階.
    note_ = merged.substr(close + 1);
  } else if (close == merged.size() - 1 && close > open) {
    note_ = merged.substr(open + 1, close - open - 1);
  } else {
    note_ = merged.substr(open + 1);  // text after the note, or a bracket that never closes
    rule_ = std::make_unique<const NoteRule>(NoteRule::Kind::Unknown);
    return;
  }
  rule_ = std::make_unique<const NoteRule>(NoteRule::Read(note_));
  if (IsBuildingFloor()) floorPrinted_ = merged;
  LimitByChiwariInName();
}

// Iwate writes a range of 地割 into the name itself (種市第１５地割～第２１地割（鹿糠、…）): the town
// area is the name before it, limited to those 地割.
void TownArea::LimitByChiwariInName() {
  std::vector<NumberSet> sets;
  std::size_t start = ChiwariRangeStart(name_, sets);
  if (start == std::u16string::npos || !NoteRead()) return;
  name_.resize(start);
  rule_ = std::make_unique<const NoteRule>(NoteRule::Within(std::move(sets), NoteRule(Rule())));
}

const NoteRule& TownArea::Rule() const {
  static const NoteRule open(NoteRule::Kind::Open);
  return rule_ ? *rule_ : open;
}

TownArea::~TownArea() = default;
TownArea::TownArea(TownArea&&) noexcept = default;
TownArea& TownArea::operator=(TownArea&&) noexcept = default;

bool TownArea::IsBuildingFloor() const {
  return Rule().RuleKind() == NoteRule::Kind::Floor || Rule().RuleKind() == NoteRule::Kind::OtherFloors;
}
bool TownArea::ExceptsBuildings() const { return Rule().RuleKind() == NoteRule::Kind::ExceptBuildings; }
bool TownArea::IsRest() const { return Rule().RuleKind() == NoteRule::Kind::Rest; }
bool TownArea::NoteRead() const { return Rule().RuleKind() != NoteRule::Kind::Unknown; }
bool TownArea::CountsChome() const { return Rule().CountsChome(); }
bool TownArea::ListsOnlyStreets() const { return Rule().OnlyStreets(); }
bool TownArea::NamesStreet(const AddressNumbers& numbers) const { return Rule().NamesStreet(numbers); }

Fit TownArea::FitOf(const AddressNumbers& numbers) const { return Rule().FitOf(numbers); }

std::vector<Fit> FitsOf(std::span<const TownArea* const> siblings, const AddressNumbers& numbers) {
  std::vector<Fit> fits;
  bool streetNamed = std::any_of(siblings.begin(), siblings.end(),
                                 [&](const TownArea* townArea) { return townArea->NamesStreet(numbers); });
  bool anyAllowed = false, allNotAllowed = true;
  for (const TownArea* townArea : siblings) {
    bool otherStreets = streetNamed && townArea->ListsOnlyStreets() && !townArea->NamesStreet(numbers);
    fits.push_back(otherStreets ? Fit::NotAllowed : townArea->FitOf(numbers));
    if (townArea->IsRest()) continue;
    anyAllowed = anyAllowed || fits.back() == Fit::Allowed;
    allNotAllowed = allNotAllowed && fits.back() == Fit::NotAllowed;
  }
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (!siblings[i]->IsRest()) continue;
    fits[i] = anyAllowed ? Fit::NotAllowed : allNotAllowed ? Fit::Allowed : Fit::CannotTell;
  }
  return fits;
}

}  // namespace address
