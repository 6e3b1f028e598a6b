/*
 * Turns the national and business rows into lookup tables, then answers which prefecture, cities
 * or town areas start a folded text and which rows carry a code. The constructor does all the
 * building: one pass adds national rows and their name keys, a second completes each city from its
 * finished set of rows, then the businesses are read, the name tables sealed and the codes sorted.
 * Entries refer to each other by position in the public vectors, so those vectors must keep their
 * order afterwards. A reader narrows the text step by step, from prefecture to city to town area,
 * passing the city's position on to the town lookup.
 */
#include "address/AddressIndex.h"

#include <algorithm>
#include <set>
#include <utility>

#include "address/MatchText.h"
#include "address/StreetDirections.h"
#include "platform/text/AnsiText.h"
#include "platform/text/TownAreaRows.h"

namespace address {
namespace {

bool EndsWithTownOrVillage(std::u16string_view name) { return name.ends_with(u'町') || name.ends_with(u'村'); }

// The municipality's name without its 郡 (西牟婁郡串本町 → 串本町) or a Tokyo island's prefix
// (八丈島八丈町 → 八丈町), or empty. Only towns and villages sit in a 郡, so 郡山市, 蒲郡市 and
// 大和郡山市 keep theirs.
std::u16string_view ShortName(std::u16string_view prefecture, std::u16string_view city) {
  if (!EndsWithTownOrVillage(city)) return {};
  std::size_t county = city.find(u'郡');
  // At least two characters must remain after the 郡: in 西牟婁郡串本町 it stands at 3 of 7, which leaves
  // the three of 串本町.
  if (county != std::u16string_view::npos && county > 0 && city.size() - county - 1 >= 2)
    return city.substr(county + 1);
  // The same minimum keeps a name such as 大島町 whole, where only 町 would remain after the 島.
  std::size_t island = city.find(u'島');
  if (prefecture == u"東京都" && island != std::u16string_view::npos && island > 0 && city.size() - island - 1 >= 2)
    return city.substr(island + 1);
  return {};
}

// The designated city of a ward (横浜市港北区 → 横浜市), or empty.
std::u16string_view DesignatedCity(std::u16string_view city) {
  std::size_t shi = city.find(u'市');
  // A ward without a 市 before it, such as 千代田区, belongs to no designated city and gives empty.
  if (shi == std::u16string_view::npos || shi == 0 || !city.ends_with(u'区') || city.size() - shi - 1 < 2) return {};
  return city.substr(0, shi + 1);
}

// A code's first eight bytes, in the order of the code's text: equal keys for equal codes.
std::uint64_t KeyOf(std::string_view code) {
  std::uint64_t key = 0;
  // The first character lands in the highest byte, so comparing keys as numbers compares codes as
  // text; a shorter code is filled up with zero bytes. The cast to unsigned char keeps a byte
  // above 0x7F from spreading its sign over the rest of the key.
  for (std::size_t i = 0; i < 8; ++i) key = key << 8 | (i < code.size() ? static_cast<unsigned char>(code[i]) : 0u);
  return key;
}

}  // namespace

int FloorOf(std::u16string_view folded) {
  int floor = 0;
  for (std::size_t i = 1; i < folded.size(); ++i) {
    if ((folded[i] != u'階' && folded[i] != u'f') || !IsDigit(folded[i - 1])) continue;
    std::size_t start = i;
    while (start > 0 && IsDigit(folded[start - 1])) --start;
    // A longer run of digits is no floor, and a floor found earlier in the text stays.
    if (i - start > 3) continue;
    std::u16string_view before = folded.substr(0, start);
    bool basement = before.ends_with(u"地下") || before.ends_with(u'b');
    // Each later floor replaces the one before, and a basement resets it to 0: 5階 gives 5, but 5階
    // followed by 地下1階 gives 0.
    floor = 0;
    for (std::size_t digit = start; digit < i && !basement; ++digit) floor = floor * 10 + (folded[digit] - u'0');
  }
  return floor;
}

namespace {

// The part from the first full-width bracket to the end, bracket included. Floors are read from
// this part alone, so digits in a building's name do not count.
std::u16string_view BracketNote(std::u16string_view townArea) {
  std::size_t open = townArea.find(u'（');
  return open == std::u16string_view::npos ? std::u16string_view() : townArea.substr(open);
}

}  // namespace

AddressIndex::AddressIndex(const platform::LineList& nationalRows, const platform::LineList& businessRows) {
  platform::LineList fields;
  rows.reserve(static_cast<std::size_t>(nationalRows.Count()));
  for (const platform::TownAreaRun& run : platform::TownAreaRuns(nationalRows)) {
    // Prefecture and city are taken from the run's first line; only the town area is joined over
    // the whole run.
    fields.SetCommaText(nationalRows[run.first], 8);
    AddNational(run.code, platform::AnsiToUnicode(fields[6]), platform::AnsiToUnicode(fields[7]),
                platform::AnsiToUnicode(platform::JoinedTownArea(nationalRows, run)));
  }

  // This needs a pass of its own: a building's name is cut by comparing it with all town areas of
  // its city, and the count of codes is final only when the city's last row is in.
  for (City& each : cities) {
    NameBuildings(each);
    // The views point into the rows themselves, so rows must not grow while this set is in use.
    std::set<std::string_view> codes;
    for (std::uint32_t row : each.rows) {
      const TownRow& town = rows[row];
      codes.insert(town.code);
      if (town.kind == RowKind::NumberFollows) each.numberFollowsRows.push_back(row);
      bool remainder = town.kind == RowKind::Remainder || town.kind == RowKind::WholeCity;
      if (remainder &&
          std::find(each.remainderCodes.begin(), each.remainderCodes.end(), town.code) == each.remainderCodes.end())
        each.remainderCodes.push_back(town.code);
    }
    // Distinct codes are counted, not rows: many town areas sharing one code still qualify, while
    // a single building with another code rules the city out.
    each.wholeCityCode = codes.size() == 1 && !each.remainderCodes.empty();
  }

  for (int i = 0; i < businessRows.Count(); ++i) {
    fields.SetCommaText(businessRows[i], 8);
    // The code is the eighth field, so a shorter line has none and is left out.
    if (fields.Count() < 8) continue;
    BusinessRow business{std::string(fields[7]), platform::AnsiToUnicode(fields[3]), platform::AnsiToUnicode(fields[4]),
                         platform::AnsiToUnicode(fields[5]) + platform::AnsiToUnicode(fields[6]),
                         platform::AnsiToUnicode(fields[2])};
    businesses.push_back(std::move(business));
  }
  prefectureKeys_.Seal();
  cityKeys_.Seal();
  townKeys_.Seal();
  // Comes last because it stores positions in rows and businesses, which must be complete by then.
  IndexCodes();
}

void AddressIndex::IndexCodes() {
  auto byCode = [](std::vector<CodeKey>& keys, const auto& entries) {
    keys.reserve(entries.size());
    for (std::uint32_t i = 0; i < entries.size(); ++i) keys.push_back({KeyOf(entries[i].code), i});
    // Ties go by entry number, so the rows of one code come out in the order of the file.
    std::sort(keys.begin(), keys.end(),
              [](const CodeKey& a, const CodeKey& b) { return a.key != b.key ? a.key < b.key : a.entry < b.entry; });
  };
  byCode(rowsByCode_, rows);
  byCode(businessesByCode_, businesses);
}

// A building's name is what follows the longest town area of its city that starts it.
void AddressIndex::NameBuildings(const City& city) {
  for (std::uint32_t buildingRow : city.buildingRows) {
    Building& building = buildings[static_cast<std::size_t>(rows[buildingRow].building)];
    std::u16string_view town;
    for (std::uint32_t other : city.rows) {
      std::u16string_view name = rows[other].townArea;
      // The town area must be shorter than the building's whole name, so cutting it off never
      // leaves an empty name: 六本木森タワー loses 六本木 and keeps 森タワー.
      if (rows[other].kind == RowKind::Town && name.size() > town.size() && name.size() < building.name.size() &&
          std::u16string_view(building.name).starts_with(name))
        town = name;
    }
    building.foldedTown = FoldedKey(town);
    building.name.erase(0, town.size());
    building.foldedName = FoldedKey(building.name);
  }
}

std::uint32_t AddressIndex::CityOf(std::u16string_view prefecture, std::u16string_view city) {
  // A row of the same city as the row before is settled here without the scan below. The
  // prefecture is compared too, since two prefectures can each have a city of one name, such as
  // 府中市.
  if (!cities.empty() && cities.back().name == city && prefectures[cities.back().prefecture] == prefecture)
    return static_cast<std::uint32_t>(cities.size() - 1);
  for (std::uint32_t i = 0; i < cities.size(); ++i)
    if (cities[i].name == city && prefectures[cities[i].prefecture] == prefecture) return i;
  auto knownPrefecture = std::find(prefectures.begin(), prefectures.end(), prefecture);
  // For a new prefecture this is the current size, the place it gets below. It is worked out first
  // because emplace_back may invalidate the iterator.
  auto prefectureIndex = static_cast<std::uint32_t>(knownPrefecture - prefectures.begin());
  if (knownPrefecture == prefectures.end()) {
    prefectures.emplace_back(prefecture);
    prefectureKeys_.Add(0, FoldedKey(prefecture), prefectureIndex);
  }
  auto index = static_cast<std::uint32_t>(cities.size());
  City added;
  added.name = city;
  added.designated = DesignatedCity(city);
  added.prefecture = prefectureIndex;
  cities.push_back(std::move(added));
  cityKeys_.Add(0, FoldedKey(city), index);
  cityKeys_.Add(0, FoldedKey(ShortName(prefecture, city)), index);
  std::u16string_view designated = DesignatedCity(city);
  // A ward is reachable by three names: 横浜市港北区, 横浜市 and 港北区. The key 横浜市 therefore gathers all its
  // wards, and the caller has to choose among them by town area.
  if (!designated.empty()) {
    cityKeys_.Add(0, FoldedKey(designated), index);
    cityKeys_.Add(0, FoldedKey(city.substr(designated.size())), index);
  }
  return index;
}

void AddressIndex::AddNational(std::string_view code, std::u16string_view prefecture, std::u16string_view city,
                               std::u16string_view townArea) {
  std::uint32_t cityIndex = CityOf(prefecture, city);
  // The position the row takes when it is pushed at the end; nothing in between may add to rows.
  auto rowIndex = static_cast<std::uint32_t>(rows.size());
  TownArea read(townArea, city);
  std::u16string_view base = read.Name();
  TownRow row{std::string(code), cityIndex, RowKind::Town, -1, -1, read.Printed()};
  switch (read.CatchAllKind()) {
    case CatchAll::Unlisted:
      row.kind = RowKind::Remainder;
      break;
    case CatchAll::NumberFollows:
      row.kind = RowKind::NumberFollows;
      break;
    case CatchAll::Whole:
      row.kind = RowKind::WholeCity;
      break;
    case CatchAll::None:
      break;
  }
  if (row.kind == RowKind::Town && read.IsBuildingFloor()) {
    row.kind = RowKind::Building;
    row.building = static_cast<std::int32_t>(buildings.size());
    // The name still includes the town area here; NameBuildings cuts it off once the city's rows
    // are complete.
    buildings.push_back(Building{FloorOf(FoldedKey(BracketNote(townArea))), std::u16string(base), {}, {}});
    cities[cityIndex].buildingRows.push_back(rowIndex);
  } else if ((row.kind == RowKind::Town || row.kind == RowKind::NumberFollows) && !read.Note().empty()) {
    row.note = static_cast<std::int32_t>(notes.size());
    // After this move base must not be relied on, which is why the name below is taken from the
    // stored note.
    notes.push_back(std::move(read));
  }
  // Catch-all rows get no name key; they are reached through the lists kept in their city.
  if (row.kind == RowKind::Town || row.kind == RowKind::Building) {
    std::u16string name(row.note >= 0 ? notes.back().Name() : base);
    // Read after the city, a name that starts with ケ, つ or の (けやき台, つつじが丘, のぞみ野) folds
    // as it does after a kanji; after Kyoto's street directions (…下ル) it does not.
    auto add = [&](std::u16string_view key) {
      std::u16string plain = FoldedKey(key), afterKanji = FoldedKeyAfterKanji(key);
      townKeys_.Add(cityIndex, plain, rowIndex);
      // Added only where the two forms differ, so a row is not entered twice under one key.
      if (afterKanji != plain) townKeys_.Add(cityIndex, afterKanji, rowIndex);
    };
    add(name);
    // Covers an address that leaves out the 大字 or 字 the file writes; TownAt covers the reverse.
    for (std::u16string_view prefix : {std::u16string_view(u"大字"), std::u16string_view(u"字")})
      if (name.starts_with(prefix)) add(name.substr(prefix.size()));
  }
  cities[cityIndex].rows.push_back(rowIndex);
  rows.push_back(std::move(row));
}

int AddressIndex::LongestPrefecture(std::u16string_view folded, std::size_t& length) const {
  std::span<const std::uint32_t> found = prefectureKeys_.Longest(0, folded, length);
  return found.empty() ? -1 : static_cast<int>(found.front());
}

std::span<const std::uint32_t> AddressIndex::LongestCity(std::u16string_view folded, std::size_t& length) const {
  return cityKeys_.Longest(0, folded, length);
}

std::span<const std::uint32_t> AddressIndex::LongestTown(std::uint32_t city, std::u16string_view folded,
                                                         std::size_t& length) const {
  return townKeys_.Longest(city, folded, length, true);
}

// On a match, the name occupies length characters of folded starting at skipped, which counts a 大字
// or 字 or the street directions before it.
std::span<const std::uint32_t> AddressIndex::TownAt(std::uint32_t city, std::u16string_view folded, std::size_t& length,
                                                    std::size_t& skipped) const {
  skipped = 0;
  std::span<const std::uint32_t> found = LongestTown(city, folded, length);
  for (std::u16string_view prefix : {std::u16string_view(u"大字"), std::u16string_view(u"字")}) {
    if (!found.empty() || !folded.starts_with(prefix)) continue;
    found = LongestTown(city, folded.substr(prefix.size()), length);
    skipped = prefix.size();
  }
  // 烏丸通三条下る饅頭屋町: in Kyoto the town area may follow the street directions, also where
  // the street is named like a town area (木屋町 of 木屋町通三条下る東入若松町).
  // The directions are looked for only where they may matter.
  bool maybeStreet = found.empty() || folded.substr(skipped + length).starts_with(u'通');
  if (!maybeStreet || !cities[city].name.starts_with(u"京都市")) return found;
  std::size_t street = AfterStreetDirections(folded);
  // In 木屋町通三条下る東入若松町 the name 木屋町 is found first, but the directions run on past it, so the text
  // after them is tried as the town area.
  bool streetNamed = !found.empty() && street > skipped + length;
  if ((found.empty() || streetNamed) && street > 0) {
    std::size_t afterStreet = 0;
    std::span<const std::uint32_t> afterIt = LongestTown(city, folded.substr(street), afterStreet);
    // If no town area follows the directions, the name found before them stands.
    if (!afterIt.empty() || found.empty()) {
      found = afterIt;
      length = afterStreet;
      skipped = street;
    }
  }
  return found;
}

namespace {

template <typename Entry>
std::vector<std::uint32_t> WithCode(const std::vector<AddressIndex::CodeKey>& byCode, const std::vector<Entry>& entries,
                                    std::string_view code) {
  std::uint64_t key = KeyOf(code);
  // A binary search for the first key not below the wanted one; the equal keys follow it directly.
  auto first = std::partition_point(byCode.begin(), byCode.end(),
                                    [&](const AddressIndex::CodeKey& each) { return each.key < key; });
  std::vector<std::uint32_t> found;
  for (auto each = first; each != byCode.end() && each->key == key; ++each)
    if (entries[each->entry].code == code) found.push_back(each->entry);
  return found;
}

}  // namespace

// Positions in rows, ascending, or empty for an unknown code; the reader relies on emptiness to
// tell whether a code written in an address exists.
std::vector<std::uint32_t> AddressIndex::RowsOf(std::string_view code) const {
  return WithCode(rowsByCode_, rows, code);
}

std::vector<std::uint32_t> AddressIndex::BusinessesOf(std::string_view code) const {
  return WithCode(businessesByCode_, businesses, code);
}

}  // namespace address
