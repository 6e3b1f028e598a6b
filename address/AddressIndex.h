// The reader's indexes over the national and business files, built once: prefectures, cities
// under every name people write them by (with and without 郡, a Tokyo island's prefix or a
// designated city's ward), and each city's town areas by their folded names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  std::u16string townArea;  // as the national file writes it, without a note that limits ranges
};

struct City {
  std::u16string name;        // as the national file writes it, 郡 and ward included
  std::u16string designated;  // the designated city a ward belongs to ("横浜市"), or empty
  std::uint32_t prefecture;
  std::vector<std::uint32_t> rows;
  // The municipality has one code and a catch-all row for it: every address in it has that code.
  bool wholeCityCode = false;
};

struct BusinessRow {
  std::string code;
  std::u16string prefecture, city, townArea, name;  // townArea with the street part
};

class AddressIndex {
 public:
  AddressIndex(const platform::LineList& nationalRows, const platform::LineList& businessRows);

  std::vector<std::u16string> prefectures;
  std::vector<City> cities;
  std::vector<TownRow> rows;
  std::vector<BusinessRow> businesses;

  // The longest prefecture name that starts folded, or -1; length gets its folded length.
  int LongestPrefecture(std::u16string_view folded, std::size_t& length) const;
  // The cities of the longest city name that starts folded (nullptr for none).
  const std::vector<std::uint32_t>* LongestCity(std::u16string_view folded, std::size_t& length) const;
  // The rows of the longest town area name of city that starts folded (nullptr for none). A name
  // that ends in a digit never ends inside a number.
  const std::vector<std::uint32_t>* LongestTown(std::uint32_t city, std::u16string_view folded,
                                                std::size_t& length) const;
  // The national rows and business rows with a code.
  std::vector<std::uint32_t> RowsOf(std::string_view code) const;
  std::vector<std::uint32_t> BusinessesOf(std::string_view code) const;

 private:
  void AddNational(std::string_view code, std::u16string_view prefecture, std::u16string_view city,
                   std::u16string_view townArea);
  std::uint32_t CityOf(std::u16string_view prefecture, std::u16string_view city);

  using Keys = std::unordered_map<std::u16string, std::vector<std::uint32_t>>;
  Keys prefectureKeys_, cityKeys_, townKeys_;  // town keys lead with their city's number
  std::size_t longestPrefecture_ = 0, longestCity_ = 0, longestTown_ = 0;
  std::unordered_map<std::string, std::vector<std::uint32_t>> rowsByCode_, businessesByCode_;
};

}  // namespace address
