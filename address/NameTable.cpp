#include "address/NameTable.h"

#include <algorithm>

#include "address/MatchText.h"

namespace address {
namespace {

template <typename Sized>
std::uint32_t Size(const Sized& container) {
  return static_cast<std::uint32_t>(container.size());
}

std::uint64_t StartKey(std::uint32_t group, char16_t first) { return static_cast<std::uint64_t>(group) << 16 | first; }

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
  values_.reserve(added_.size());
  for (std::size_t i = 0; i < added_.size(); ++i) {
    const Added& each = added_[i];
    if (i == 0 || each.group != added_[i - 1].group || each.name != added_[i - 1].name) {
      Range& start =
          starts_.try_emplace(StartKey(each.group, each.name[0]), Range{Size(names_), Size(names_)}).first->second;
      start.last = Size(names_) + 1;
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
  std::vector<Added>().swap(added_);
}

std::span<const std::uint32_t> NameTable::Longest(std::uint32_t group, std::u16string_view text, std::size_t& length,
                                                  bool wholeNumbers) const {
  if (text.empty()) return {};
  auto start = starts_.find(StartKey(group, text[0]));
  if (start == starts_.end()) return {};
  auto first = names_.begin() + start->second.first, last = names_.begin() + start->second.last;
  const Name* found = nullptr;
  // The names in [first, last) all start with text's first `depth` characters; the shortest of
  // them, if it has no more, sorts first.
  for (std::size_t depth = 1; first != last; ++depth) {
    if (first->size == depth) {
      bool insideNumber = wholeNumbers && IsDigit(text[depth - 1]) && depth < text.size() && IsDigit(text[depth]);
      if (!insideNumber) found = &*first;
      ++first;
    }
    if (depth == text.size()) break;
    char16_t c = text[depth];
    first = std::partition_point(first, last, [&](const Name& name) { return At(name, depth) < c; });
    last = std::partition_point(first, last, [&](const Name& name) { return At(name, depth) == c; });
  }
  if (!found) return {};
  length = found->size;
  return std::span<const std::uint32_t>(values_).subspan(found->firstValue, found->valueCount);
}

}  // namespace address
