// For the characters, pairs and triples of characters (grams) of the entries' folded texts, the
// entries that hold them, so that a term is looked up by its grams instead of read everywhere.
// Every character has its list. A pair has one only when both of its characters are in many
// entries, and a triple only when both of its pairs are: where a part is rare, its own short
// list already leaves few candidates, and comparing those costs less than the memory of the
// longer gram's list. A long list is a bitset over all entries, a short one a list of distances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The entries that hold one gram, in ascending order.
struct Postings {
  const std::uint64_t* bits = nullptr;  // a bitset over every entry, or null for a list
  const std::uint8_t* begin = nullptr;  // the list: each entry's distance from the one before
  const std::uint8_t* end = nullptr;    //   in seven-bit groups, low first, the high bit on all but the last
  std::uint32_t count = 0;
};

// Reads a list's entries one at a time.
class PostingsReader {
 public:
  explicit PostingsReader(const Postings& postings) : at_(postings.begin), end_(postings.end) {}
  bool Next(std::uint32_t& entry) {
    if (at_ == end_) return false;
    std::uint32_t distance = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t byte = *at_++;
      distance |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) break;
    }
    entry = value_ += distance;
    return true;
  }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::uint32_t value_ = 0;
};

inline bool HasBit(const std::uint64_t* bits, std::uint32_t entry) { return (bits[entry / 64] >> (entry % 64)) & 1; }

// What the index knows of a term: lists whose common entries hold every entry whose texts hold
// the term; exactly those entries when `exact`.
struct TermCover {
  bool occurs = true;  // false: no entry holds the term
  bool exact = false;
  std::vector<Postings> lists;
};

class GramIndex {
 public:
  // textsOf(entry): the entry's folded texts, separated by `separator`, which no gram spans.
  GramIndex(std::uint32_t entryCount, const std::function<std::u16string_view(std::uint32_t)>& textsOf,
            char16_t separator);

  TermCover Cover(std::u16string_view term) const;
  std::uint32_t EntryCount() const { return entryCount_; }
  std::size_t BitsetWords() const { return (entryCount_ + 63) / 64; }

 private:
  struct Gram {
    std::uint64_t key;
    std::uint32_t count = 0;
    std::uint32_t last = 0;  // while building: the last entry counted, plus one; then the list's length
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::uint32_t Find(std::uint64_t key) const;
  std::uint32_t Add(std::uint64_t key);
  std::uint32_t FindOrAdd(std::uint64_t key);
  void Grow();
  bool IsLong(std::uint32_t id) const;
  bool Qualifies(std::u16string_view gram) const;
  bool AddCover(std::u16string_view gram, TermCover& cover) const;
  Postings PostingsOf(std::uint32_t id) const;
  template <typename Use>
  void EachGramOnce(int length, const std::function<std::u16string_view(std::uint32_t)>& textsOf, Use&& use);
  bool IsDense(const Gram& gram) const;

  std::uint32_t entryCount_;
  char16_t separator_;
  std::vector<std::uint32_t> characterIds_;  // per UTF-16 unit, its gram, or kNone
  std::vector<std::uint32_t> slots_;         // open addressing over pairs and triples: gram id plus one
  std::vector<Gram> grams_;
  std::vector<std::uint32_t> places_;  // per gram: while building, its list's length; then where it starts
  std::vector<std::uint8_t> lists_;
  std::vector<std::uint64_t> bits_;
};
