// Names in groups (a city's town areas), each standing for some numbers, sorted once so that the
// longest name that starts a text is found by one look-up of the group and first two characters,
// then by narrowing a range a character at a time: no copy of the text, one pass over it. A name
// of one character has a look-up of its own, made only where no longer name is found.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace address {

class NameTable {
 public:
  // The same name and value twice count once; an empty name is never found. Values keep the order
  // they were added in.
  void Add(std::uint32_t group, std::u16string_view name, std::uint32_t value);
  // Sorts what was added; Longest is for after this.
  void Seal();

  // The values of the longest name of group that starts text, and its length; empty for none.
  // With wholeNumbers a name that ends in a digit never ends inside a number of text (共栄第1 is
  // not the start of 共栄第123).
  std::span<const std::uint32_t> Longest(std::uint32_t group, std::u16string_view text, std::size_t& length,
                                         bool wholeNumbers = false) const;

 private:
  struct Added {
    std::uint32_t group;
    std::u16string name;
    std::uint32_t value;
  };
  // Its first characters kept here too (0 past its end): most steps of a search read no further.
  // Eight of them make a name 32 bytes, two to a cache line and never across two.
  static constexpr std::size_t kHead = 8;
  struct alignas(32) Name {
    std::uint32_t start;  // in text_
    std::uint32_t size;
    // In values_; where there is one value, the value itself, which a search then finds beside the
    // name without a look elsewhere in memory.
    std::uint32_t firstValue, valueCount;
    char16_t head[kHead];
  };
  struct Range {
    std::uint32_t first = 0, last = 0;  // in names_
  };
  char16_t At(const Name& name, std::size_t depth) const {
    return depth < kHead ? name.head[depth] : text_[name.start + depth];
  }

  std::vector<Added> added_;
  std::u16string text_;
  std::vector<Name> names_;  // by group, then name
  std::vector<std::uint32_t> values_;
  // Where the names of a group that start with two characters lie, by group and characters (and
  // a name of one by its character and 0): open addressing in a table at most half full, so that
  // a look-up mostly reads one slot and the widest narrowing is done by it.
  static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
  struct Start {
    std::uint64_t key = kNoKey;
    Range names;
  };
  std::vector<Start> starts_;  // a power of two in size
  // The slot of key, or the empty slot where it would go.
  std::size_t SlotOf(std::uint64_t key) const;
};

}  // namespace address
