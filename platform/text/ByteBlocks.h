// Byte scans that look at sixteen bytes at a time, and masks of sixty-four bytes gathered from
// four such blocks. They use the compiler's generic vector types, which GCC and Clang lower to
// the target's vector instructions, or to plain code on a target that has none. Only the step
// that takes one bit from each lane has two forms: SSE2's movemask where the target has it (every
// x86-64), and plain arithmetic elsewhere, which the tests hold to the same answers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::blocks {

inline constexpr std::size_t kSize = 16;
using Block = unsigned char __attribute__((vector_size(kSize)));
// A comparison of two blocks: each lane all ones where it holds, all zeros where not.
using Lanes = signed char __attribute__((vector_size(kSize)));

inline Block Load(const unsigned char* bytes) {
  Block block;
  std::memcpy(&block, bytes, kSize);
  return block;
}

// One bit a lane, lane 0 the lowest, in plain arithmetic: each half's eight lane bytes are
// masked to one bit each, at 9 × lane, and a multiplication gathers them in its top byte.
inline std::uint16_t LaneBitsPortable(Lanes lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, kSize);
  std::uint16_t bits = 0;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t h = halves[half];
    if constexpr (std::endian::native == std::endian::big) h = __builtin_bswap64(h);
    bits |= static_cast<std::uint16_t>(((h & 0x8040201008040201) * 0x0101010101010101) >> 56) << (8 * half);
  }
  return bits;
}

inline std::uint16_t LaneBits(Lanes lanes) {
#if defined(__SSE2__)
  return static_cast<std::uint16_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
  return LaneBitsPortable(lanes);
#endif
}

// The index of the first lane that is set, or kSize when none is.
inline std::size_t FirstSet(Lanes lanes) { return static_cast<std::size_t>(std::countr_zero(LaneBits(lanes))); }

// The lanes from first on.
inline Lanes LanesFrom(std::size_t first) {
  const Block index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  return index >= static_cast<unsigned char>(first);
}

// The position of the first byte from pos on for which found(block) sets the lane, or size.
// A last, partial block is read as the whole block that ends at size, with the lanes before
// pos cleared; only a text shorter than a block is copied out first.
template <typename Found>
std::size_t FindFirst(const unsigned char* bytes, std::size_t pos, std::size_t size, Found found) {
  for (; pos + kSize <= size; pos += kSize) {
    std::size_t lane = FirstSet(found(Load(bytes + pos)));
    if (lane < kSize) return pos + lane;
  }
  if (pos == size) return size;
  if (size < kSize) {
    unsigned char padded[kSize] = {};
    std::memcpy(padded, bytes, size);
    return std::min(FirstSet(found(Load(padded)) & LanesFrom(pos)), size);
  }
  std::size_t base = size - kSize;
  return base + FirstSet(found(Load(bytes + base)) & LanesFrom(pos - base));
}

// Bytes a 64-bit mask covers, a bit each.
inline constexpr std::size_t kMaskSize = 64;

// The bits of found over the 64 bytes from chunk, all of which can be read, bit 0 for chunk[0].
// found takes the address of each block, so that it can look beyond the block too.
template <typename Found>
std::uint64_t MaskAt(const unsigned char* chunk, Found found) {
  std::uint64_t mask = 0;
  for (std::size_t block = 0; block < kMaskSize / kSize; ++block)
    mask |= std::uint64_t{LaneBits(found(chunk + block * kSize))} << (block * kSize);
  return mask;
}

// The bits of found over the 64 bytes from bytes[pos], bit 0 for bytes[pos]. Bits for
// positions at or beyond size are clear; a stretch that runs past size is copied out first.
template <typename Found>
std::uint64_t Mask64(const unsigned char* bytes, std::size_t pos, std::size_t size, Found found) {
  const std::size_t valid = std::min(size - pos, kMaskSize);
  unsigned char padded[kMaskSize] = {};
  const unsigned char* chunk = bytes + pos;
  if (valid < kMaskSize) chunk = static_cast<const unsigned char*>(std::memcpy(padded, chunk, valid));
  std::uint64_t mask = MaskAt(chunk, [&](const unsigned char* block) { return found(Load(block)); });
  return valid < kMaskSize ? mask & ((std::uint64_t{1} << valid) - 1) : mask;
}

}  // namespace platform::blocks
