// The split's file writer, on a thread of its own (in batches) and on the caller's: every file
// written in order, and a file that fails stops the writing there, with its rows handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/text/LineList.h"
#include "store/PrefectureFileWriter.h"
#include "tests/support/LineListContent.h"
#include "tests/support/ScratchFolder.h"

namespace {

class PrefectureFileWriterTest : public ::testing::TestWithParam<bool> {
 protected:
  // The rows of file i: so many that a few files fill a batch.
  static platform::LineList Rows(int file, int count) {
    platform::LineList rows;
    for (int row = 0; row < count; ++row) rows.Add(std::to_string(file) + "," + std::to_string(row));
    return rows;
  }
  std::filesystem::path File(int file) const { return Utf8Path(scratch / (std::to_string(file) + ".dat")); }

  ScratchFolder scratch;
};

TEST_P(PrefectureFileWriterTest, WritesEveryFileWithItsRows) {
  const int rowsPerFile = PrefectureFileWriter::kBatchRows / 3 + 1;  // three files over a batch
  PrefectureFileWriter writer(GetParam());
  platform::LineList rows;
  for (int file = 0; file < 7; ++file) {
    rows = Rows(file, rowsPerFile);
    EXPECT_TRUE(writer.Add(File(file), rows));
    EXPECT_EQ(rows.Count(), 0);
  }
  writer.Finish(rows);
  EXPECT_EQ(writer.Written(), 7u);
  for (int file = 0; file < 7; ++file) {
    platform::LineList read;
    read.LoadFromFile(File(file));
    EXPECT_EQ(Lines(read), Lines(Rows(file, rowsPerFile))) << file;
  }
}

// A folder at the third file's path: the files before it are written, none after it, and its
// rows come back with its error, once.
TEST_P(PrefectureFileWriterTest, AFileThatFailsStopsTheWritingThere) {
  for (int rowsPerFile : {2, PrefectureFileWriter::kBatchRows / 2}) {
    SCOPED_TRACE(rowsPerFile);
    ScratchFolder folder;
    auto path = [&](int file) { return Utf8Path(folder / (std::to_string(file) + ".dat")); };
    std::filesystem::create_directory(path(2));
    PrefectureFileWriter writer(GetParam());
    platform::LineList rows;
    bool taken = true;
    for (int file = 0; file < 6 && taken; ++file) {
      rows = Rows(file, rowsPerFile);
      taken = writer.Add(path(file), rows);
    }
    EXPECT_THROW(writer.Finish(rows), platform::EFCreateError);
    EXPECT_EQ(writer.Written(), 2u);
    EXPECT_EQ(Lines(rows), Lines(Rows(2, rowsPerFile)));
    EXPECT_TRUE(std::filesystem::exists(path(1)));
    for (int file = 3; file < 6; ++file) EXPECT_FALSE(std::filesystem::exists(path(file))) << file;
    EXPECT_NO_THROW(writer.Finish(rows));
    (void)writer.Add(path(9), rows);
    EXPECT_NO_THROW(writer.Finish(rows));
    EXPECT_FALSE(std::filesystem::exists(path(9)));
  }
}

INSTANTIATE_TEST_SUITE_P(OnAThreadOrNot, PrefectureFileWriterTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnAThread" : "OnTheCallersThread"; });

}  // namespace
