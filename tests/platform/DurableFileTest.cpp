// The durable replace, the same cases against the POSIX and the Win32 back end.
#include "platform/DurableFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

using namespace std::string_literals;

// Runs WriteDurably and RenameDurably in a scratch folder and reads the folder back, so the
// returned error and what is left on disk are both checked. New content is written under a second
// name and renamed over the target. A failed call must leave existing files as they were.
TEST(DurableFile, WriteCreatesTheFileWithTheBytesAndReplacesAnOldOne) {
  ScratchFolder scratch;
  std::string file = scratch / "KEN_ALL.CSV.new";
  ASSERT_EQ(platform::WriteDurably(Utf8Path(file), "first\r\n").Error(), 0);
  EXPECT_EQ(ReadBytes(file), "first\r\n");
  // The s suffix keeps the NUL and what follows it: 14 bytes are written, where a plain literal
  // turned into a string ends after 10.
  ASSERT_EQ(platform::WriteDurably(Utf8Path(file), "second, \x82\xa0\0end"s).Error(), 0);
  EXPECT_EQ(ReadBytes(file), "second, \x82\xa0\0end"s);
  ASSERT_EQ(platform::WriteDurably(Utf8Path(file), "").Error(), 0);
  EXPECT_EQ(ReadBytes(file), "");
}

TEST(DurableFile, WriteIntoAMissingFolderFailsAndLeavesNothing) {
  ScratchFolder scratch;
  EXPECT_NE(platform::WriteDurably(Utf8Path(scratch / "missing/file"), "bytes").Error(), 0);
  EXPECT_FALSE(Exists(scratch / "missing"));
}

TEST(DurableFile, RenameReplacesTheTargetWhole) {
  ScratchFolder scratch;
  std::string fresh = scratch / "郵便.dat.new", target = scratch / "郵便.dat";
  WriteBytes(target, "old data");
  ASSERT_EQ(platform::WriteDurably(Utf8Path(fresh), "new data, longer than the old").Error(), 0);
  ASSERT_EQ(platform::RenameDurably(Utf8Path(fresh), Utf8Path(target)).Error(), 0);
  EXPECT_EQ(ReadBytes(target), "new data, longer than the old");
  EXPECT_FALSE(Exists(fresh));
}

TEST(DurableFile, RenameOfAMissingFileFailsAndLeavesTheTarget) {
  ScratchFolder scratch;
  WriteBytes(scratch / "target", "kept");
  EXPECT_NE(platform::RenameDurably(Utf8Path(scratch / "missing"), Utf8Path(scratch / "target")).Error(), 0);
  EXPECT_EQ(ReadBytes(scratch / "target"), "kept");
}

TEST(DurableFile, APathHoldingNulNamesNoFile) {
  ScratchFolder scratch;
  WriteBytes(scratch / "a", "kept");
  std::filesystem::path withNul = Utf8Path(scratch / "a");
  // The length 2 is needed, since "\0b" alone converts to an empty string. A call that stopped at
  // the NUL would reach the real file "a".
  withNul += std::filesystem::path(std::string("\0b", 2));
  EXPECT_NE(platform::WriteDurably(withNul, "bytes").Error(), 0);
  EXPECT_NE(platform::RenameDurably(withNul, Utf8Path(scratch / "c")).Error(), 0);
  // Cut at the NUL, source and target would be the same file, so only the error can show the
  // mistake.
  EXPECT_NE(platform::RenameDurably(Utf8Path(scratch / "a"), withNul).Error(), 0);
  EXPECT_EQ(ReadBytes(scratch / "a"), "kept");
  EXPECT_FALSE(Exists(scratch / "c"));
}

}  // namespace
