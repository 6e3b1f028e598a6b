// Loading a file into a line list: line ends, byte-order marks, and failed reads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "tests/support/LineListContent.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

using platform::LineList;

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(ReadingRule, CutsTheDecodedTextIntoLines) {
  const ReadCase cases[] = {
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"LF", "a\nb", {"a", "b"}},
      {"CR", "a\rb", {"a", "b"}},
      {"line end at the end adds no line", "a\r\n", {"a"}},
      {"empty line before the end", "a\r\n\r\n", {"a", ""}},
      {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"LF then CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"empty lines inside", "a\n\n\nb\n", {"a", "", "", "b"}},
      {"only a line end", "\r\n", {""}},
      {"empty file", "", {}},
      // Line ends are looked for 64 bytes at a time: a CR LF across the edge of such a stretch
      // is still one line end, a CR alone at its edge still one.
      {"CR LF across 64 bytes", std::string(63, 'a') + "\r\nb", {std::string(63, 'a'), "b"}},
      {"CR alone at 64 bytes",
       std::string(63, 'a') + "\r" + std::string(70, 'b') + "\n",
       {std::string(63, 'a'), std::string(70, 'b')}},
      {"no line end in 130 bytes", std::string(130, 'a'), {std::string(130, 'a')}},
      {"ANSI text", Ansi(u"北海道,札幌市\r\n"), {Ansi(u"北海道,札幌市")}},
      {"ANSI duplicate code kept in its usual form", "\xED\x40\r\n", {"\xFA\x5C"}},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "a\r\n\xE5\x8C\x97\xE6\xB5\xB7\xE9\x81\x93\n",
       {"a", Ansi(u"北海道")}},
      {"UTF-8 mark, character without ANSI form", "\xEF\xBB\xBF\xC3\xA9", {"?"}},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", {}},
      {"UTF-16 LE mark", Utf16Bytes(u"北海道\r\nb\r", false), {Ansi(u"北海道"), "b"}},
      {"UTF-16 BE mark", Utf16Bytes(u"北海道\nb", true), {Ansi(u"北海道"), "b"}},
  };
  ScratchFolder folder;
  const std::string path = folder / "lines.txt";
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.bytes);
    LineList list;
    list.Add("stale");
    list.LoadFromFile(path);
    EXPECT_EQ(Lines(list), c.lines);
  }
}

// Paths are native: a name outside code page 932 is opened as it is, never as a look-alike.
TEST(ReadingRule, OpensAFileByItsNativePath) {
  ScratchFolder folder;
  WriteBytes(folder / "müller张/北海道.dat", "a\r\n");
  // The name that a detour through code page 932 would give, where the file system allows it.
  std::error_code noQuestionMarks;
  if (std::filesystem::create_directory(Utf8Path(folder / "m?ller?"), noQuestionMarks))
    WriteBytes(folder / "m?ller?/北海道.dat", "wrong\r\n");
  LineList list;
  list.LoadFromFile(Utf8Path(folder / "müller张/北海道.dat"));
  EXPECT_EQ(Lines(list), std::vector<std::string>{"a"});
}

// The lines read are kept as the file's bytes; lines added later follow them, and the list
// writes both, as one read from a file of all of them would.
TEST(ReadingRule, LinesAddedAfterAReadFollowTheLinesRead) {
  ScratchFolder folder;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"as written", "a\r\nb\r\n"},
               {"lone line ends", "a\nb"},
               {"with a mark",
                "\xEF\xBB\xBF"
                "a\r\nb\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder / "in.dat", c.bytes);
    LineList list;
    list.LoadFromFile(Utf8Path(folder / "in.dat"));
    list.Add("c");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c"}));
    list.SaveToFile(Utf8Path(folder / "out.dat"));
    EXPECT_EQ(ReadBytes(folder / "out.dat"), "a\r\nb\r\nc\r\n");
  }
}

TEST(ReadingRule, AFailedReadNamesThePathAndKeepsTheLines) {
  struct FailedRead {
    const char* name;
    std::string relativePath;
    int errnum;
  };
  const FailedRead cases[] = {
      {"missing file", "missing.dat", ENOENT},
      {"missing folder", "none/missing.dat", ENOENT},
      {"a folder", "folder", EISDIR},
      {"missing file with a name outside code page 932", "müller张.dat", ENOENT},
      // Not regular files: refused at once, never waited on nor read without end.
      {"a FIFO without a writer", "fifo", platform::kNotARegularFile},
      {"a link to /dev/zero", "zero", platform::kNotARegularFile},
  };
  ::alarm(20);  // a read that waits for ever ends the test
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "zero");
  WriteBytes(folder / "old.txt", "old 1\r\nold 2\r\n");
  for (const FailedRead& c : cases) {
    SCOPED_TRACE(c.name);
    LineList list;
    list.LoadFromFile(folder / "old.txt");
    const std::string path = folder / c.relativePath;
    try {
      list.LoadFromFile(Utf8Path(path));
      ADD_FAILURE() << "no error";
    } catch (const platform::EFOpenError& error) {
      EXPECT_EQ(error.ClassName(), u"EFOpenError");
      EXPECT_NE(error.Message().find(platform::PathText(Utf8Path(path))), std::u16string::npos);
      EXPECT_NE(error.Message().find(platform::SystemErrorText(c.errnum)), std::u16string::npos);
    }
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"old 1", "old 2"}));
  }
  ::alarm(0);
}

}  // namespace
