#include "address/NameTable.h"

#include <algorithm>
#include <bit>

#include "address/MatchText.h"

namespace address {
namespace {

template <typename Sized>
std::uint32_t Size(const Sized& container) {
  return static_cast<std::uint32_t>(container.size());
}

// A name's group and first two characters (the second 0 for a name of one).
std::uint64_t StartKey(std::uint32_t group, std::u16string_view name) {
  return static_cast<std::uint64_t>(group) << 32 | static_cast<std::uint64_t>(name[0]) << 16 |
         (name.size() > 1 ? name[1] : 0u);
}

}  // namespace

void NameTable::Add(std::uint32_t group, std::u16string_view name, std::uint32_t value) {
  if (!name.empty()) added_.push_back({group, std::u16string(name), value});
}

void NameTable::Seal() {
  std::stable_sort(added_.begin(), added_.end(), [](const Added& a, const Added& b) {
    return a.group != b.group ? a.group < b.group : a.name < b.name;
  });
  std::size_t length = 0;
  for (std::size_t i = 0; i < added_.size(); ++i)
    if (i == 0 || added_[i].group != added_[i - 1].group || added_[i].name != added_[i - 1].name)
      length += added_[i].name.size();
  text_.reserve(length);
  std::vector<Start> starts;  // in the order of the names
  values_.reserve(added_.size());
  for (std::size_t i = 0; i < added_.size(); ++i) {
    const Added& each = added_[i];
    if (i == 0 || each.group != added_[i - 1].group || each.name != added_[i - 1].name) {
      std::uint64_t key = StartKey(each.group, each.name);
      if (starts.empty() || starts.back().key != key) starts.push_back({key, {Size(names_), Size(names_)}});
      starts.back().names.last = Size(names_) + 1;
      Name& name = names_.emplace_back(Name{Size(text_), Size(each.name), Size(values_), 0, {}});
      each.name.copy(name.head, std::min(kHead, each.name.size()));
      text_ += each.name;
    }
    Name& name = names_.back();
    std::span<const std::uint32_t> known(values_.data() + name.firstValue, name.valueCount);
    if (std::find(known.begin(), known.end(), each.value) != known.end()) continue;
    values_.push_back(each.value);
    ++name.valueCount;
  }
  for (Name& name : names_)
    if (name.valueCount == 1) name.firstValue = values_[name.firstValue];
  std::vector<Added>().swap(added_);
  starts_.resize(std::bit_ceil(2 * starts.size() + 1));
  for (const Start& start : starts) starts_[SlotOf(start.key)] = start;
}

std::size_t NameTable::SlotOf(std::uint64_t key) const {
  const std::size_t mask = starts_.size() - 1;
  for (std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & mask;; slot = (slot + 1) & mask)
    if (starts_[slot].key == key || starts_[slot].key == kNoKey) return slot;
}

std::span<const std::uint32_t> NameTable::Longest(std::uint32_t group, std::u16string_view text, std::size_t& length,
                                                  bool wholeNumbers) const {
  if (text.empty()) return {};
  const Name* found = nullptr;
  auto endsWhole = [&](std::size_t end) {
    return !(wholeNumbers && IsDigit(text[end - 1]) && end < text.size() && IsDigit(text[end]));
  };
  // The names that start with text's first two characters, then the name of its first alone.
  auto first = names_.end(), last = names_.end();
  if (text.size() > 1) {
    const Start& start = starts_[SlotOf(StartKey(group, text))];
    first = names_.begin() + start.names.first;
    last = names_.begin() + start.names.last;
  }
  // The names in [first, last) all start with text's first `depth` characters; the shortest of
  // them, if it has no more, sorts first.
  for (std::size_t depth = 2; first != last; ++depth) {
    if (last - first == 1) {
      // One name left: the rest of it is compared at once, not narrowed a character at a time,
      // and a short name without reading text_.
      bool starts = first->size <= text.size();
      for (std::size_t at = depth; starts && at < first->size; ++at) starts = At(*first, at) == text[at];
      if (starts && endsWhole(first->size)) found = &*first;
      break;
    }
    if (first->size == depth) {
      if (endsWhole(depth)) found = &*first;
      ++first;
    }
    if (depth == text.size()) break;
    char16_t c = text[depth];
    first = std::partition_point(first, last, [&](const Name& name) { return At(name, depth) < c; });
    last = std::partition_point(first, last, [&](const Name& name) { return At(name, depth) == c; });
  }
  if (!found) {
    const Start& start = starts_[SlotOf(StartKey(group, text.substr(0, 1)))];
    if (start.names.first == start.names.last || !endsWhole(1)) return {};
    found = &names_[start.names.first];
  }
  length = found->size;
  if (found->valueCount == 1) return {&found->firstValue, 1};
  return std::span<const std::uint32_t>(values_).subspan(found->firstValue, found->valueCount);
}

}  // namespace address
