// The business file's names and post-office boxes as an address names them: a business written
// after its address (静岡県沼津市宮本１４０ 富士通株式会社沼津工場) or in front of it, or a box
// (札幌中央郵便局私書箱第167号), has a code of its own where the file lists it at that address.
// Names are folded as the reader folds addresses, with 株式会社, (株), ㈱, 有限会社, (有) and 御中
// left out on both sides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace address {

class AddressIndex;

// What the reader found of an address before the name or box.
struct BusinessPlace {
  std::optional<std::uint32_t> prefecture, city;
  std::optional<std::uint32_t> townRow;  // the first national row of the town area read
  std::u16string_view after;             // the text after what was read, as typed
  std::u16string_view front;             // a name written in front of the address, as typed
};

class BusinessNames {
 public:
  // Indexes the businesses of index by the town area each is listed in, and by their boxes.
  explicit BusinessNames(const AddressIndex& index);

  // The businesses (entries of AddressIndex::businesses) that the address names at that place:
  // those of the box it names, else those of the name written last that its town area (or city,
  // for businesses in no town area of the national file) lists, where their 小字, numbers and
  // floor agree with the address's as far as both give them. Empty for none, and at once for a
  // place without businesses.
  std::vector<std::uint32_t> Named(const BusinessPlace& place) const;

  // A place's part after the town area: the numbers of its address and the names between
  // them (字山口２４５－９ as 山口, 245, 9), what follows them (a building), and a floor (0: none).
  struct Location {
    std::vector<std::u16string> parts;  // a number as '#' and its digits
    std::u16string building;
    int floor = 0;
  };
  static Location LocationOf(std::u16string_view folded);

 private:
  struct Listed {
    std::uint32_t business = 0, prefecture = 0, city = 0;
    std::optional<std::uint32_t> townRow;
    std::vector<std::u16string> names;  // folded, with and without a closing note (（ＨＢＣ）)
    Location location;
    bool boxed = false;  // its code is a post-office box's
  };
  class NameText;

  std::vector<std::uint32_t> InBox(const BusinessPlace& place, const NameText& text) const;
  std::vector<std::uint32_t> ByName(const BusinessPlace& place, const NameText& text,
                                    const std::vector<std::uint32_t>& entries) const;

  std::vector<Listed> listed_;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> byTownRow_;
  // By national row, whether byTownRow_ holds it: a few kilobytes that answer most reads, which
  // name a town area without businesses, before a look-up far away in memory.
  std::vector<bool> listedTownRows_;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> byCity_;  // those of no town area read
  std::unordered_map<std::u16string, std::vector<std::uint32_t>> byBox_;  // office, '#', number
  std::size_t longestOffice_ = 0;
};

}  // namespace address
