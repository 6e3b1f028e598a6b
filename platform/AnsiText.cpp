#include "AnsiText.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// ASCII and half-width katakana: single-byte characters that are their own canonical form, and
// most of the bytes of a national file row.
bool IsPlainByte(unsigned char byte) { return byte < 0x80 || static_cast<unsigned char>(byte - 0xA1) < 0x3F; }

constexpr auto NotPlain = [](blocks::Block block) { return ~((block < 0x80) | (blocks::Block(block - 0xA1) < 0x3F)); };

// Bytes from the start of ansi that are already canonical. Runs of plain bytes are skipped a
// block at a time; other characters are looked up one by one.
std::size_t CanonicalPrefixLength(std::string_view ansi) {
  const CanonicalCharacters& canonical = Canonical();
  const auto* bytes = reinterpret_cast<const unsigned char*>(ansi.data());
  const std::size_t size = ansi.size();
  std::size_t pos = 0;
  while (pos < size) {
    pos = blocks::FindFirst(bytes, pos, size, NotPlain);
    for (;;) {
      // Only a lead byte starts a pair in the table, so no separate test for one is needed.
      while (pos + 1 < size && canonical.Pair(static_cast<std::uint16_t>(bytes[pos] << 8 | bytes[pos + 1]))) pos += 2;
      if (pos == size) return size;
      unsigned char byte = bytes[pos];
      if (!canonical.single[byte]) return pos;
      if (IsPlainByte(byte)) break;
      ++pos;
    }
  }
  return pos;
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
