#include "GramIndex.h"

#include <algorithm>
#include <tuple>

namespace {

// A pair or triple gets a list of its own only when its parts' lists are longer than this.
constexpr std::uint32_t kLongList = 256;
// A list of more than this share of all entries is kept as a bitset: testing an entry is then
// one look, and narrowing by it one pass over a few thousand words.
constexpr std::uint32_t kDenseShare = 16;

std::uint64_t Key(std::u16string_view gram) {
  std::uint64_t key = gram.size();
  for (char16_t c : gram) key = key << 16 | c;
  return key;
}

std::size_t Slot(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

std::uint32_t DistanceBytes(std::uint32_t distance) {
  std::uint32_t bytes = 1;
  while (distance >= 0x80) distance >>= 7, ++bytes;
  return bytes;
}

}  // namespace

// Calls use(entry, gram) for every gram of the given length in the entries' texts, entry by entry.
template <typename Use>
void GramIndex::EachGramOnce(int length, const std::function<std::u16string_view(std::uint32_t)>& textsOf, Use&& use) {
  const auto n = static_cast<std::size_t>(length);
  for (std::uint32_t entry = 0; entry < entryCount_; ++entry) {
    std::u16string_view texts = textsOf(entry);
    for (std::size_t start = 0; start < texts.size();) {
      std::size_t end = std::min(texts.find(separator_, start), texts.size());
      for (std::size_t i = start; i + n <= end; ++i) use(entry, texts.substr(i, n));
      start = end + 1;
    }
  }
}

GramIndex::GramIndex(std::uint32_t entryCount, const std::function<std::u16string_view(std::uint32_t)>& textsOf,
                     char16_t separator)
    : entryCount_(entryCount), separator_(separator), characterIds_(0x10000, kNone), slots_(1 << 16, 0) {
  // Counts each gram once per entry, and the bytes its list of distances takes.
  auto count = [&](std::uint32_t id, std::uint32_t entry) {
    Gram& gram = grams_[id];
    if (gram.last == entry + 1) return;
    places_[id] += DistanceBytes(gram.last == 0 ? entry : entry - (gram.last - 1));
    ++gram.count;
    gram.last = entry + 1;
  };
  EachGramOnce(1, textsOf, [&](std::uint32_t entry, std::u16string_view gram) {
    std::uint32_t& id = characterIds_[gram[0]];
    if (id == kNone) id = Add(Key(gram));
    count(id, entry);
  });
  // Pairs are decided by the characters' counts, triples by the pairs': each length after the one before.
  for (int length = 2; length <= 3; ++length) {
    EachGramOnce(length, textsOf, [&](std::uint32_t entry, std::u16string_view gram) {
      if (Qualifies(gram)) count(FindOrAdd(Key(gram)), entry);
    });
  }

  std::uint32_t listBytes = 0, bitsets = 0;
  for (std::size_t id = 0; id < grams_.size(); ++id) {
    std::uint32_t bytes = places_[id];
    places_[id] = IsDense(grams_[id]) ? bitsets++ * static_cast<std::uint32_t>(BitsetWords()) : listBytes;
    if (!IsDense(grams_[id])) listBytes += bytes;
    grams_[id].last = 0;
  }
  lists_.resize(listBytes);
  bits_.assign(bitsets * BitsetWords(), 0);
  std::vector<std::uint32_t> written(grams_.size(), 0);
  auto put = [&](std::uint32_t id, std::uint32_t entry) {
    if (id == kNone) return;
    Gram& gram = grams_[id];
    if (gram.last == entry + 1) return;
    if (IsDense(gram)) {
      bits_[places_[id] + entry / 64] |= std::uint64_t{1} << (entry % 64);
    } else {
      std::uint32_t distance = gram.last == 0 ? entry : entry - (gram.last - 1);
      std::uint8_t* at = lists_.data() + places_[id] + written[id];
      for (; distance >= 0x80; distance >>= 7, ++written[id]) *at++ = static_cast<std::uint8_t>(distance | 0x80);
      *at = static_cast<std::uint8_t>(distance);
      ++written[id];
    }
    gram.last = entry + 1;
  };
  EachGramOnce(1, textsOf, [&](std::uint32_t entry, std::u16string_view gram) { put(characterIds_[gram[0]], entry); });
  for (int length = 2; length <= 3; ++length)
    EachGramOnce(length, textsOf, [&](std::uint32_t entry, std::u16string_view gram) { put(Find(Key(gram)), entry); });
  for (std::size_t id = 0; id < grams_.size(); ++id) grams_[id].last = written[id];
}

bool GramIndex::IsDense(const Gram& gram) const {
  return static_cast<std::uint64_t>(gram.count) * kDenseShare > entryCount_;
}

std::uint32_t GramIndex::Find(std::uint64_t key) const {
  for (std::size_t mask = slots_.size() - 1, slot = Slot(key, mask);; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) return kNone;
    if (grams_[slots_[slot] - 1].key == key) return slots_[slot] - 1;
  }
}

std::uint32_t GramIndex::FindOrAdd(std::uint64_t key) {
  for (std::size_t mask = slots_.size() - 1, slot = Slot(key, mask);; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) {
      std::uint32_t id = Add(key);
      slots_[slot] = id + 1;
      if (grams_.size() * 2 > slots_.size()) Grow();
      return id;
    }
    if (grams_[slots_[slot] - 1].key == key) return slots_[slot] - 1;
  }
}

std::uint32_t GramIndex::Add(std::uint64_t key) {
  grams_.push_back({key});
  places_.push_back(0);
  return static_cast<std::uint32_t>(grams_.size() - 1);
}

void GramIndex::Grow() {
  slots_.assign(slots_.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t id = 0; id < grams_.size(); ++id) {
    if (grams_[id].key >> 32 == 0) continue;  // a character: it has its own table
    std::size_t slot = Slot(grams_[id].key, mask);
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(id + 1);
  }
}

bool GramIndex::IsLong(std::uint32_t id) const { return id != kNone && grams_[id].count > kLongList; }

// Whether the gram gets a list of its own when it occurs.
bool GramIndex::Qualifies(std::u16string_view gram) const {
  if (gram.size() == 1) return true;
  if (gram.size() == 2) return IsLong(characterIds_[gram[0]]) && IsLong(characterIds_[gram[1]]);
  return IsLong(Find(Key(gram.substr(0, 2)))) && IsLong(Find(Key(gram.substr(1, 2))));
}

Postings GramIndex::PostingsOf(std::uint32_t id) const {
  const Gram& gram = grams_[id];
  if (IsDense(gram)) return {bits_.data() + places_[id], nullptr, nullptr, gram.count};
  const std::uint8_t* begin = lists_.data() + places_[id];
  return {nullptr, begin, begin + gram.last, gram.count};
}

// Adds the lists that hold every entry with the gram; false when no entry has it.
bool GramIndex::AddCover(std::u16string_view gram, TermCover& cover) const {
  std::uint32_t id = gram.size() == 1 ? characterIds_[gram[0]] : Find(Key(gram));
  if (id != kNone) {
    cover.lists.push_back(PostingsOf(id));
    return true;
  }
  if (gram.size() == 1 || Qualifies(gram)) return false;  // it would have a list if it occurred
  return AddCover(gram.substr(0, gram.size() - 1), cover) && AddCover(gram.substr(1), cover);
}

TermCover GramIndex::Cover(std::u16string_view term) const {
  TermCover cover;
  if (term.empty()) return cover;
  if (term.size() <= 3) {
    cover.occurs = AddCover(term, cover);
    cover.exact = cover.occurs && cover.lists.size() == 1;
  } else {
    for (std::size_t i = 0; i + 3 <= term.size() && cover.occurs; ++i)
      cover.occurs = AddCover(term.substr(i, 3), cover);
  }
  if (!cover.occurs) cover.lists.clear();
  auto same = [](const Postings& a, const Postings& b) { return a.bits == b.bits && a.begin == b.begin; };
  auto order = [](const Postings& a, const Postings& b) {
    return a.count != b.count ? a.count < b.count : std::tie(a.bits, a.begin) < std::tie(b.bits, b.begin);
  };
  std::sort(cover.lists.begin(), cover.lists.end(), order);
  cover.lists.erase(std::unique(cover.lists.begin(), cover.lists.end(), same), cover.lists.end());
  return cover;
}
