// The reader's indexes over the national and business files, built once: prefectures, cities
// under every name people write them by (with and without 郡, a Tokyo island's prefix or a
// designated city's ward), and each city's town areas by their folded names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "address/NameTable.h"
#include "address/TownAreaNotes.h"
#include "platform/text/LineList.h"

namespace address {

enum class RowKind {
  Town,           // a town area, matched by its name
  Building,       // a building's floor with a code of its own, cut from a town area
  Remainder,      // 以下に掲載がない場合: every address of the city the other rows do not list
  NumberFollows,  // （市区町村）の次に番地がくる場合: the city followed directly by a number
  WholeCity,      // （市区町村）一円: the whole municipality
};

struct TownRow {
  std::string code;
  std::uint32_t city;
  RowKind kind;
  std::int32_t building = -1;  // for a building's row, its entry in AddressIndex::buildings
  std::int32_t note = -1;      // for a town area with a note, its entry in AddressIndex::notes
  std::u16string townArea;     // as the national file writes it, without a note that limits ranges
};

// A building with codes of its own, one row per floor.
struct Building {
  int floor = 0;  // 0 for 地階・階層不明: the code of a basement or of no floor given
  // Its name after the town area's (森タワー of 六本木森タワー), that name folded, and the town
  // area's folded name.
  std::u16string name, foldedName, foldedTown;
};

struct City {
  std::u16string name;        // as the national file writes it, 郡 and ward included
  std::u16string designated;  // the designated city a ward belongs to ("横浜市"), or empty
  std::uint32_t prefecture = 0;
  std::vector<std::uint32_t> rows, buildingRows;
  // The codes of its catch-all rows 以下に掲載がない場合 and 一円, and its rows の次に番地がくる場合.
  std::vector<std::string> remainderCodes;
  std::vector<std::uint32_t> numberFollowsRows;
  // The municipality has one code and a catch-all row for it: every address in it has that code.
  bool wholeCityCode = false;
};

struct BusinessRow {
  std::string code;
  std::u16string prefecture, city, townArea, name;  // townArea with the street part
};

// The floor a folded text names (5階, 5f; 0 for a basement, B1 or 地下1階, and for none): the last
// number of at most three digits followed by 階 or f.
int FloorOf(std::u16string_view folded);

class AddressIndex {
 public:
  AddressIndex(const platform::LineList& nationalRows, const platform::LineList& businessRows);

  std::vector<std::u16string> prefectures;
  std::vector<City> cities;
  std::vector<TownRow> rows;
  std::vector<Building> buildings;
  std::vector<TownArea> notes;
  std::vector<BusinessRow> businesses;

  // The longest prefecture name that starts folded, or -1; length gets its folded length.
  int LongestPrefecture(std::u16string_view folded, std::size_t& length) const;
  // The cities of the longest city name that starts folded (empty for none).
  std::span<const std::uint32_t> LongestCity(std::u16string_view folded, std::size_t& length) const;
  // The rows of the longest town area name of city that starts folded (nullptr for none). A name
  // that ends in a digit never ends inside a number.
  std::span<const std::uint32_t> LongestTown(std::uint32_t city, std::u16string_view folded, std::size_t& length) const;
  // The national rows and business rows with a code.
  std::vector<std::uint32_t> RowsOf(std::string_view code) const;
  std::vector<std::uint32_t> BusinessesOf(std::string_view code) const;
  const Building& BuildingOf(const TownRow& row) const { return buildings[static_cast<std::size_t>(row.building)]; }
  const TownArea& NoteOf(const TownRow& row) const { return notes[static_cast<std::size_t>(row.note)]; }

  // A row's or a business's number beside its code's first eight bytes.
  struct CodeKey {
    std::uint64_t key;
    std::uint32_t entry;
  };

 private:
  void AddNational(std::string_view code, std::u16string_view prefecture, std::u16string_view city,
                   std::u16string_view townArea);
  std::uint32_t CityOf(std::u16string_view prefecture, std::u16string_view city);
  void NameBuildings(const City& city);
  void IndexCodes();

  // Prefectures and cities by their folded names (one group), and each city's town areas by
  // theirs (a group per city).
  NameTable prefectureKeys_, cityKeys_, townKeys_;
  // Row numbers in the order of their codes, each beside its code's first eight bytes: a search
  // reads no row but those of its code.
  std::vector<CodeKey> rowsByCode_, businessesByCode_;
};

}  // namespace address
