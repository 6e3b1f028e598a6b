#include "AnsiText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ByteBlocks.h"

namespace platform {
namespace {

#include "Cp932Tables.inc"

constexpr std::uint16_t kNone = 0xFFFF;
constexpr int kTrailFirst = 0x40, kTrailLast = 0xFC, kTrailCount = kTrailLast - kTrailFirst + 1;

bool IsTrailByte(unsigned char byte) { return byte >= kTrailFirst && byte <= kTrailLast && byte != 0x7F; }

std::uint16_t DecodePair(unsigned char lead, unsigned char trail) {
  return kDoubleByteToUnicode[(lead - 0x81) * kTrailCount + (trail - kTrailFirst)];
}

// UTF-16 unit -> code page 932 code: below 0x100 one byte, else lead << 8 | trail; kNone: no mapping.
const std::array<std::uint16_t, 0x10000>& EncodeTable() {
  static const auto table = [] {
    auto t = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    t->fill(kNone);
    for (int b = 0; b < 256; ++b)
      if (kSingleByteToUnicode[b] != kNone && (*t)[kSingleByteToUnicode[b]] == kNone)
        (*t)[kSingleByteToUnicode[b]] = static_cast<std::uint16_t>(b);
    for (int lead = 0x81; lead <= 0xFC; ++lead)
      for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
        std::uint16_t u = DecodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
        if (u != kNone && (*t)[u] == kNone) (*t)[u] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    for (const auto& [unit, code] : kEncodeExceptions) (*t)[unit] = code;
    return t;
  }();
  return *table;
}

void AppendCode(std::string& out, std::uint16_t code) {
  if (code == kNone) {
    out += kAnsiDefaultChar;
  } else if (code < 0x100) {
    out += static_cast<char>(code);
  } else {
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
}

// Decodes the character at text[pos]; sets length to the bytes it takes.
char16_t DecodeChar(std::string_view text, std::size_t pos, std::size_t& length) {
  auto byte = static_cast<unsigned char>(text[pos]);
  if (IsLeadByte(byte) && pos + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[pos + 1]))) {
    length = 2;
    std::uint16_t u = DecodePair(byte, static_cast<unsigned char>(text[pos + 1]));
    return u == kNone ? kInvalidAnsiChar : static_cast<char16_t>(u);
  }
  length = 1;
  std::uint16_t u = kSingleByteToUnicode[byte];
  return u == kNone ? kInvalidAnsiChar : static_cast<char16_t>(u);
}

}  // namespace

std::u16string AnsiToUnicode(std::string_view ansi) {
  std::u16string text;
  text.reserve(ansi.size());
  for (std::size_t pos = 0, length = 0; pos < ansi.size(); pos += length) text += DecodeChar(ansi, pos, length);
  return text;
}

std::string UnicodeToAnsi(std::u16string_view text) {
  const auto& table = EncodeTable();
  std::string ansi;
  ansi.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      // A character beyond the basic plane has no mapping; its two units make one default char.
      if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
      ansi += kAnsiDefaultChar;
      continue;
    }
    AppendCode(ansi, table[unit]);
  }
  return ansi;
}

// Which characters are canonical: a single byte, or a byte pair by its 16-bit code, that
// decodes to a character which encodes back to the same bytes. One lookup a character, so that
// checking a whole national file costs little.
struct CanonicalCharacters {
  std::array<bool, 256> single{};
  std::array<std::uint64_t, 0x10000 / 64> pairs{};

  bool Pair(std::uint16_t code) const { return pairs[code >> 6] >> (code & 63) & 1; }
};

const CanonicalCharacters& Canonical() {
  static const auto characters = [] {
    const auto& table = EncodeTable();
    auto c = std::make_unique<CanonicalCharacters>();
    for (int b = 0; b < 256; ++b)
      c->single[b] = !IsLeadByte(static_cast<unsigned char>(b)) && kSingleByteToUnicode[b] != kNone &&
                     table[kSingleByteToUnicode[b]] == b;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
        if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
        auto code = static_cast<std::uint16_t>(lead << 8 | trail);
        std::uint16_t u = DecodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
        if (u != kNone && table[u] == code) c->pairs[code >> 6] |= std::uint64_t{1} << (code & 63);
      }
    }
    return c;
  }();
  return *characters;
}

// ASCII and half-width katakana: the single-byte characters, each its own canonical form.
constexpr auto IsPlain = [](blocks::Block b) { return (b < 0x80) | (blocks::Block(b - 0xA1) < 0x3F); };
// A lead byte of the JIS kanji rows, all of whose pairs are canonical, before a trail byte.
constexpr auto IsKanjiPair = [](blocks::Block lead, blocks::Block next) {
  blocks::Lanes kanjiLead =
      ((blocks::Block(lead - 0x89) < 0x17) & (lead != 0x98)) | (blocks::Block(lead - 0xE0) < 0x0A);
  return kanjiLead & (blocks::Block(next - kTrailFirst) < kTrailCount) & (next != 0x7F);
};

constexpr std::size_t kChunk = blocks::kMaskSize;
constexpr std::uint64_t kEvenBits = 0x5555555555555555;

// Checks the 64 bytes from bytes[chunk] without walking them character by character. Where a
// character starts follows from the bytes alone: a run of bytes that are not plain starts a
// character, and then alternates lead byte and trail byte; every plain byte outside such a run
// is a character of its own. Where the text is canonical, decoding cuts it the same way, so a
// pair that is not canonical, or a byte that is not where a pair can hold it, shows up as a
// pair that fails the test. startsInPair tells that the chunk's first byte is the trail of the
// previous chunk's last pair, and is set for the next chunk. False when a pair is not one of
// the kanji rows and the table does not confirm it; the caller then walks the chunk itself.
bool ChunkIsCanonical(const CanonicalCharacters& canonical, const unsigned char* bytes, std::size_t chunk,
                      std::size_t size, bool& startsInPair) {
  const std::size_t valid = std::min(size - chunk, kChunk);
  // The trail of a lead byte at the last position is the byte after the chunk.
  unsigned char padded[kChunk + blocks::kSize] = {};
  const unsigned char* p = bytes + chunk;
  if (chunk + kChunk + 1 > size) p = static_cast<const unsigned char*>(std::memcpy(padded, p, valid));
  const std::uint64_t plain = blocks::MaskAt(p, [](const unsigned char* at) { return IsPlain(blocks::Load(at)); });
  const std::uint64_t kanjiPair =
      blocks::MaskAt(p, [](const unsigned char* at) { return IsKanjiPair(blocks::Load(at), blocks::Load(at + 1)); });
  const std::uint64_t validBits = valid == kChunk ? ~std::uint64_t{0} : (std::uint64_t{1} << valid) - 1;
  const std::uint64_t runs = ~plain & validBits & ~std::uint64_t{startsInPair};
  // Adding a run's first bit clears the run: so the runs that start at an even position.
  const std::uint64_t runStarts = runs & ~(runs << 1);
  const std::uint64_t evenRuns = runs & ~(runs + (runStarts & kEvenBits));
  const std::uint64_t leads = (evenRuns & kEvenBits) | (runs & ~evenRuns & ~kEvenBits);
  for (std::uint64_t other = leads & ~kanjiPair; other != 0; other &= other - 1) {
    auto at = static_cast<std::size_t>(std::countr_zero(other));
    if (!canonical.Pair(static_cast<std::uint16_t>(p[at] << 8 | p[at + 1]))) return false;
  }
  startsInPair = (leads >> (kChunk - 1)) != 0;
  return true;
}

// Bytes from the start of ansi that are already canonical.
std::size_t CanonicalPrefixLength(std::string_view ansi) {
  const CanonicalCharacters& canonical = Canonical();
  const auto* bytes = reinterpret_cast<const unsigned char*>(ansi.data());
  const std::size_t size = ansi.size();
  bool startsInPair = false;
  for (std::size_t chunk = 0; chunk < size; chunk += kChunk) {
    if (ChunkIsCanonical(canonical, bytes, chunk, size, startsInPair)) continue;
    const std::size_t end = std::min(chunk + kChunk, size);
    std::size_t pos = chunk + (startsInPair ? 1 : 0);
    while (pos < end) {
      // Only a lead byte starts a pair in the table, so no separate test for one is needed.
      if (pos + 1 < size && canonical.Pair(static_cast<std::uint16_t>(bytes[pos] << 8 | bytes[pos + 1])))
        pos += 2;
      else if (canonical.single[bytes[pos]])
        ++pos;
      else
        return pos;
    }
    startsInPair = pos > end;
  }
  return size;
}

bool IsCanonicalAnsi(std::string_view ansi) { return CanonicalPrefixLength(ansi) == ansi.size(); }

std::string CanonicalAnsi(std::string ansi) {
  std::size_t pos = CanonicalPrefixLength(ansi);
  if (pos == ansi.size()) return ansi;
  const auto& table = EncodeTable();
  std::string out(ansi, 0, pos);
  out.reserve(ansi.size() + 16);
  for (std::size_t length = 0; pos < ansi.size(); pos += length) AppendCode(out, table[DecodeChar(ansi, pos, length)]);
  return out;
}

}  // namespace platform
