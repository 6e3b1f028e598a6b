#include "address/NameTable.h"

#include <algorithm>

#include "address/MatchText.h"

namespace address {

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
      if (groups_.size() <= each.group)
        groups_.resize(each.group + 1,
                       Range{static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(names_.size())});
      Name& name = names_.emplace_back(Name{static_cast<std::uint32_t>(text_.size()),
                                            static_cast<std::uint32_t>(each.name.size()),
                                            static_cast<std::uint32_t>(values_.size()),
                                            0,
                                            {}});
      each.name.copy(name.head, std::min(kHead, each.name.size()));
      groups_[each.group].last = static_cast<std::uint32_t>(names_.size());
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
  if (group >= groups_.size()) return {};
  auto first = names_.begin() + groups_[group].first, last = names_.begin() + groups_[group].last;
  const Name* found = nullptr;
  // The names in [first, last) all start with text's first `depth` characters; the shortest of
  // them, if it has no more, sorts first.
  for (std::size_t depth = 0; first != last; ++depth) {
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
