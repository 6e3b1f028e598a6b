// The contract of FileBytes.h and of reading a file into it, for both back ends: a block holds
// what is put into it and keeps it as it grows, small or of many megabytes (where Linux gives
// large pages), and a read gives the file's bytes exactly or leaves the block as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/FileBytes.h"
#include "platform/FileSystem.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Bytes that differ from one position to the next, so that a block moved or cut short shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
  return bytes;
}

TEST(FileBytes, ABlockKeepsItsBytesAsItGrows) {
  for (std::size_t size : {std::size_t{1}, std::size_t{4096}, std::size_t{3} << 20, (std::size_t{5} << 20) + 7}) {
    SCOPED_TRACE(size);
    const std::string bytes = Pattern(size);
    platform::FileBytes block(size);
    EXPECT_EQ(block.Capacity(), size);
    EXPECT_TRUE(block.Empty());
    std::memcpy(block.Data(), bytes.data(), size);
    block.SetSize(size);
    block.Grow(2 * size + 1);
    EXPECT_EQ(block.Capacity(), 2 * size + 1);
    EXPECT_EQ(block.View(), bytes);
    block.Grow(size);  // never smaller
    EXPECT_EQ(block.Capacity(), 2 * size + 1);
    platform::FileBytes moved = std::move(block);
    EXPECT_EQ(moved.View(), bytes);
  }
  platform::FileBytes none;
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.View(), "");
  none.Grow(10);
  EXPECT_EQ(none.Capacity(), 10u);
  EXPECT_EQ(none.View(), "");
}

TEST(FileBytes, AReadGivesTheFileExactly) {
  ScratchFolder scratch;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, (std::size_t{3} << 20) + 1}) {
    SCOPED_TRACE(size);
    const std::string bytes = Pattern(size);
    WriteBytes(scratch / "file.dat", bytes);
    platform::Result<platform::FileBytes> read = platform::ReadWholeFileBytes(Utf8Path(scratch / "file.dat"));
    ASSERT_EQ(read.Error(), 0);
    EXPECT_EQ(read->View(), bytes);
  }
}

TEST(FileBytes, AFailedReadSaysWhy) {
  ScratchFolder scratch;
  EXPECT_EQ(platform::ReadWholeFileBytes(Utf8Path(scratch / "missing.dat")).Error(), ENOENT);
  EXPECT_EQ(platform::ReadWholeFileBytes(Utf8Path(scratch.Path())).Error(), EISDIR);
}

}  // namespace
