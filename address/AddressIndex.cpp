#include "address/AddressIndex.h"

#include <algorithm>
#include <set>
#include <utility>

#include "address/MatchText.h"
#include "platform/text/AnsiText.h"

namespace address {
namespace {

constexpr std::u16string_view kRemainder = u"以下に掲載がない場合";
constexpr std::u16string_view kNumberFollows = u"の次に番地がくる場合";
constexpr std::u16string_view kWholeCity = u"一円";

bool EndsWithTownOrVillage(std::u16string_view name) { return name.ends_with(u'町') || name.ends_with(u'村'); }

// The municipality's name without its 郡 (西牟婁郡串本町 → 串本町) or a Tokyo island's prefix
// (八丈島八丈町 → 八丈町), or empty. Only towns and villages sit in a 郡, so 郡山市, 蒲郡市 and
// 大和郡山市 keep theirs.
std::u16string_view ShortName(std::u16string_view prefecture, std::u16string_view city) {
  if (!EndsWithTownOrVillage(city)) return {};
  std::size_t county = city.find(u'郡');
  if (county != std::u16string_view::npos && county > 0 && city.size() - county - 1 >= 2)
    return city.substr(county + 1);
  std::size_t island = city.find(u'島');
  if (prefecture == u"東京都" && island != std::u16string_view::npos && island > 0 && city.size() - island - 1 >= 2)
    return city.substr(island + 1);
  return {};
}

// The designated city of a ward (横浜市港北区 → 横浜市), or empty.
std::u16string_view DesignatedCity(std::u16string_view city) {
  std::size_t shi = city.find(u'市');
  if (shi == std::u16string_view::npos || shi == 0 || !city.ends_with(u'区') || city.size() - shi - 1 < 2) return {};
  return city.substr(0, shi + 1);
}

std::u16string_view NoteOf(std::u16string_view townArea) {
  std::size_t open = townArea.find(u'（');
  return open == std::u16string_view::npos ? std::u16string_view() : townArea.substr(open);
}

void AddKey(std::unordered_map<std::u16string, std::vector<std::uint32_t>>& keys, std::u16string key,
            std::uint32_t value, std::size_t& longest) {
  if (key.empty()) return;
  longest = std::max(longest, key.size());
  std::vector<std::uint32_t>& values = keys[std::move(key)];
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

const std::vector<std::uint32_t>* Lookup(const std::unordered_map<std::u16string, std::vector<std::uint32_t>>& keys,
                                         std::u16string_view folded, std::size_t longest, std::size_t& length) {
  std::u16string key;
  for (std::size_t n = std::min(longest, folded.size()); n > 0; --n) {
    key.assign(folded.substr(0, n));
    auto found = keys.find(key);
    if (found != keys.end()) {
      length = n;
      return &found->second;
    }
  }
  return nullptr;
}

}  // namespace

AddressIndex::AddressIndex(const platform::LineList& nationalRows, const platform::LineList& businessRows) {
  platform::LineList fields;
  std::string code;
  std::u16string prefecture, city, townArea;
  auto flush = [&] {
    if (!code.empty()) AddNational(code, prefecture, city, townArea);
    code.clear();
  };
  for (int i = 0; i < nationalRows.Count(); ++i) {
    fields.SetCommaText(nationalRows[i], 9);
    if (fields.Count() < 9) continue;
    std::u16string part = platform::AnsiToUnicode(fields[8]);
    // A town area whose note is still open goes on in the next rows of the same code.
    bool open = townArea.find(u'（') != std::u16string::npos && townArea.find(u'）') == std::u16string::npos;
    if (open && fields[2] == code) {
      townArea += part;
      continue;
    }
    flush();
    code = fields[2];
    prefecture = platform::AnsiToUnicode(fields[6]);
    city = platform::AnsiToUnicode(fields[7]);
    townArea = std::move(part);
  }
  flush();

  for (City& each : cities) {
    std::set<std::string_view> codes;
    bool catchAll = false;
    for (std::uint32_t row : each.rows) {
      codes.insert(rows[row].code);
      catchAll = catchAll || rows[row].kind == RowKind::Remainder || rows[row].kind == RowKind::WholeCity;
    }
    each.wholeCityCode = codes.size() == 1 && catchAll;
  }

  for (int i = 0; i < businessRows.Count(); ++i) {
    fields.SetCommaText(businessRows[i], 8);
    if (fields.Count() < 8) continue;
    BusinessRow business{std::string(fields[7]), platform::AnsiToUnicode(fields[3]), platform::AnsiToUnicode(fields[4]),
                         platform::AnsiToUnicode(fields[5]) + platform::AnsiToUnicode(fields[6]),
                         platform::AnsiToUnicode(fields[2])};
    businessesByCode_[business.code].push_back(static_cast<std::uint32_t>(businesses.size()));
    businesses.push_back(std::move(business));
  }
}

std::uint32_t AddressIndex::CityOf(std::u16string_view prefecture, std::u16string_view city) {
  if (!cities.empty() && cities.back().name == city && prefectures[cities.back().prefecture] == prefecture)
    return static_cast<std::uint32_t>(cities.size() - 1);
  for (std::uint32_t i = 0; i < cities.size(); ++i)
    if (cities[i].name == city && prefectures[cities[i].prefecture] == prefecture) return i;
  auto knownPrefecture = std::find(prefectures.begin(), prefectures.end(), prefecture);
  auto prefectureIndex = static_cast<std::uint32_t>(knownPrefecture - prefectures.begin());
  if (knownPrefecture == prefectures.end()) {
    prefectures.emplace_back(prefecture);
    AddKey(prefectureKeys_, FoldedKey(prefecture), prefectureIndex, longestPrefecture_);
  }
  auto index = static_cast<std::uint32_t>(cities.size());
  cities.push_back(City{std::u16string(city), std::u16string(DesignatedCity(city)), prefectureIndex, {}, false});
  AddKey(cityKeys_, FoldedKey(city), index, longestCity_);
  AddKey(cityKeys_, FoldedKey(ShortName(prefecture, city)), index, longestCity_);
  std::u16string_view designated = DesignatedCity(city);
  if (!designated.empty()) {
    AddKey(cityKeys_, FoldedKey(designated), index, longestCity_);
    AddKey(cityKeys_, FoldedKey(city.substr(designated.size())), index, longestCity_);
  }
  return index;
}

void AddressIndex::AddNational(std::string_view code, std::u16string_view prefecture, std::u16string_view city,
                               std::u16string_view townArea) {
  std::uint32_t cityIndex = CityOf(prefecture, city);
  auto rowIndex = static_cast<std::uint32_t>(rows.size());
  std::u16string_view note = NoteOf(townArea);
  std::u16string_view base = townArea.substr(0, townArea.size() - note.size());
  std::u16string_view shortName = ShortName(prefecture, city);
  TownRow row{std::string(code), cityIndex, RowKind::Town, std::u16string(base)};
  if (townArea == kRemainder) {
    row.kind = RowKind::Remainder;
  } else if (townArea.ends_with(kNumberFollows)) {
    row.kind = RowKind::NumberFollows;
  } else if (townArea.ends_with(kWholeCity) &&
             townArea.substr(0, townArea.size() - kWholeCity.size()) == (shortName.empty() ? city : shortName)) {
    row.kind = RowKind::WholeCity;
  } else if (note.find(u'階') != std::u16string_view::npos) {
    row.kind = RowKind::Building;
    row.townArea = townArea;
  }
  if (row.kind == RowKind::Remainder || row.kind == RowKind::NumberFollows || row.kind == RowKind::WholeCity)
    row.townArea.clear();
  if (row.kind == RowKind::Town) {
    std::u16string key(1, static_cast<char16_t>(cityIndex));
    AddKey(townKeys_, key + FoldedKey(base), rowIndex, longestTown_);
    for (std::u16string_view prefix : {std::u16string_view(u"大字"), std::u16string_view(u"字")})
      if (base.starts_with(prefix))
        AddKey(townKeys_, key + FoldedKey(base.substr(prefix.size())), rowIndex, longestTown_);
  }
  rowsByCode_[row.code].push_back(rowIndex);
  cities[cityIndex].rows.push_back(rowIndex);
  rows.push_back(std::move(row));
}

int AddressIndex::LongestPrefecture(std::u16string_view folded, std::size_t& length) const {
  const std::vector<std::uint32_t>* found = Lookup(prefectureKeys_, folded, longestPrefecture_, length);
  return found ? static_cast<int>(found->front()) : -1;
}

const std::vector<std::uint32_t>* AddressIndex::LongestCity(std::u16string_view folded, std::size_t& length) const {
  return Lookup(cityKeys_, folded, longestCity_, length);
}

const std::vector<std::uint32_t>* AddressIndex::LongestTown(std::uint32_t city, std::u16string_view folded,
                                                            std::size_t& length) const {
  std::u16string keyed(1, static_cast<char16_t>(city));
  keyed += folded.substr(0, std::min(folded.size(), longestTown_));
  for (std::size_t n = keyed.size(); n > 1; --n) {
    auto found = townKeys_.find(keyed.substr(0, n));
    if (found == townKeys_.end()) continue;
    // 共栄第一 is not the start of 共栄第一二三.
    if (IsDigit(keyed[n - 1]) && n - 1 < folded.size() && IsDigit(folded[n - 1])) continue;
    length = n - 1;
    return &found->second;
  }
  return nullptr;
}

std::vector<std::uint32_t> AddressIndex::RowsOf(std::string_view code) const {
  auto found = rowsByCode_.find(std::string(code));
  return found == rowsByCode_.end() ? std::vector<std::uint32_t>() : found->second;
}

std::vector<std::uint32_t> AddressIndex::BusinessesOf(std::string_view code) const {
  auto found = businessesByCode_.find(std::string(code));
  return found == businessesByCode_.end() ? std::vector<std::uint32_t>() : found->second;
}

}  // namespace address
