// The sixteen-bytes-at-a-time searches give what a byte-by-byte search gives, wherever the
// byte stands against the edges of a block and of the text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text/ByteBlocks.h"

namespace {

using platform::blocks::Block;
using platform::blocks::Lanes;

// Builds the form a lane comparison gives: a set bit becomes -1, all bits of the lane on, and a
// clear bit 0. 0x0100 turns on lane 8 alone.
Lanes LanesOf(std::uint16_t bits) {
  Lanes lanes{};
  for (int lane = 0; lane < 16; ++lane) lanes[lane] = (bits >> lane & 1) ? -1 : 0;
  return lanes;
}

TEST(ByteBlocks, LaneBitsGiveOneBitALaneLaneZeroLowest) {
  // 0x0001 and 0x8000 reach the two end lanes; 0x1234 would come back as 0x2C48 if the lane order
  // were reversed.
  const std::uint16_t patterns[] = {0x0000, 0xFFFF, 0x0001, 0x8000, 0x0100, 0x00FF, 0xFF00, 0x5555, 0xAAAA, 0x1234};
  for (std::uint16_t bits : patterns) {
    SCOPED_TRACE(bits);
    EXPECT_EQ(platform::blocks::LaneBitsPortable(LanesOf(bits)), bits);
    EXPECT_EQ(platform::blocks::LaneBits(LanesOf(bits)), bits);
  }
}

TEST(ByteBlocks, FindFirstAgreesWithAByteByByteSearch) {
  auto isX = [](Block block) { return block == 'x'; };
  // Sizes up to 40 take in two whole blocks and a tail of eight bytes.
  for (std::size_t size = 0; size <= 40; ++size)
    for (std::size_t at = 0; at <= size; ++at) {  // at == size: no 'x' at all
      std::string text(size, 'a');
      if (at < size) text[at] = 'x';
      const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
      for (std::size_t from = 0; from <= size; ++from) {
        std::size_t expected = text.find('x', from);
        // A miss is reported as size, not npos: with size 20, 'x' at 3 and from 4, the answer is
        // 20.
        if (expected == std::string::npos) expected = size;
        ASSERT_EQ(platform::blocks::FindFirst(bytes, from, size, isX), expected)
            << "size " << size << ", x at " << at << ", from " << from;
      }
    }
}

TEST(ByteBlocks, Mask64HasABitForEveryByteFoundAndNoneBeyondTheText) {
  auto isX = [](Block block) { return block == 'x'; };
  std::string text(100, 'x');
  // A period of three does not divide sixteen, so neighbouring blocks differ and a swapped block
  // shows.
  for (std::size_t i = 0; i < text.size(); i += 3) text[i] = 'a';
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // Below 100, text goes on past size, so a stray read can set a wrong bit: size 65 from 63 must
  // give 2, though text[65] is also 'x'.
  for (std::size_t size : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, text.size()})
    for (std::size_t pos = 0; pos < size; pos += 7) {
      std::uint64_t expected = 0;
      for (std::size_t i = pos; i < size && i < pos + 64; ++i)
        if (text[i] == 'x') expected |= std::uint64_t{1} << (i - pos);
      EXPECT_EQ(platform::blocks::Mask64(bytes, pos, size, isX), expected) << "size " << size << ", from " << pos;
    }
}

}  // namespace
