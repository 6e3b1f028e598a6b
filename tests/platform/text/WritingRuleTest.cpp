// Saving a line list to a file: CR LF after every line, ANSI text in its usual form, and the
// errors of a file that cannot be created or fully written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

using platform::LineList;

TEST(WritingRule, WritesEveryLineWithCrLf) {
  struct WriteCase {
    const char* name;
    std::vector<std::string> lines;
    std::string bytes;
  };
  const WriteCase cases[] = {
      {"two lines", {"x", "y"}, "x\r\ny\r\n"},
      {"no lines", {}, ""},
      {"one empty line", {""}, "\r\n"},
      {"ANSI text", {Ansi(u"北海道"), Ansi(u"札幌市")}, Ansi(u"北海道\r\n札幌市\r\n")},
      {"invalid byte",
       {"a\x80"
        "b"},
       "a\x81\x45"
       "b\r\n"},
      {"lead byte at the end", {"a\x81"}, "a\x81\x45\r\n"},
      {"lead byte before a blank", {"\x81 "}, "\x81\x45 \r\n"},
      {"NEC duplicate of an IBM character", {"\xED\x40"}, "\xFA\x5C\r\n"},
      {"NEC duplicate of a JIS character", {"\x87\x90"}, "\x81\xE0\r\n"},
      {"NEC-chosen IBM character", {"\xEE\xEF"}, "\xFA\x40\r\n"},
  };
  ScratchFolder folder;
  const std::string path = folder / "out.dat";
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, "previous content, longer than any case's");
    LineList list;
    for (const std::string& line : c.lines) list.Add(line);
    list.SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
}

TEST(WritingRule, WritesCrLfWhateverLineEndsTheFileWasReadWith) {
  struct ResaveCase {
    const char* name;
    std::string read;
    std::vector<std::string> added;
    std::string written;
  };
  const ResaveCase cases[] = {
      {"LF", "a\nb\n", {}, "a\r\nb\r\n"},
      {"CR", "a\rb", {}, "a\r\nb\r\n"},
      {"CR at the end", "a\rb\r", {}, "a\r\nb\r\n"},
      {"CR then CR LF", "a\r\r\nb", {}, "a\r\n\r\nb\r\n"},
      {"CR LF without a last line end", "a\r\nb", {}, "a\r\nb\r\n"},
      {"CR LF", "a\r\nb\r\n", {}, "a\r\nb\r\n"},
      {"UTF-8 mark", "\xEF\xBB\xBF\xE5\x8C\x97\n", {}, Ansi(u"北\r\n")},
      {"LF, then a line added", "a\nb", {"c"}, "a\r\nb\r\nc\r\n"},
      {"CR LF, then a line added", "a\r\n", {"c"}, "a\r\nc\r\n"},
      {"empty file, then a line added", "", {"c"}, "c\r\n"},
  };
  ScratchFolder folder;
  for (const ResaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder / "in.txt", c.read);
    LineList list;
    list.LoadFromFile(folder / "in.txt");
    for (const std::string& line : c.added) list.Add(line);
    list.SaveToFile(folder / "out.txt");
    EXPECT_EQ(ReadBytes(folder / "out.txt"), c.written);
  }
}

// A split keeps its line and where the fields stand in it; written out, the list must still be
// its fields alone, one a line.
TEST(WritingRule, AFieldListIsWrittenAsItsFields) {
  struct FieldsCase {
    const char* name;
    std::string line;
    std::vector<std::string> added;
    std::string written;
  };
  const FieldsCase cases[] = {
      {"fields", "a, b,c", {}, "a\r\nb\r\nc\r\n"},
      {"a doubled quote", "a,\"b\"\"c\"", {"d"}, "a\r\nb\"c\r\nd\r\n"},
      {"blanks only", " \t ", {}, ""},
      {"blanks only, then a line added", " \t ", {"c"}, "c\r\n"},
  };
  ScratchFolder folder;
  for (const FieldsCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineList list;
    list.SetCommaText(c.line);
    for (const std::string& line : c.added) list.Add(line);
    list.SaveToFile(folder / "out.txt");
    EXPECT_EQ(ReadBytes(folder / "out.txt"), c.written);
  }
}

// Fields joined into a line: a comma between every two, empty ones included, and the line
// written like any other.
TEST(WritingRule, JoinedFieldsAreOneLineWithACommaBetweenEachTwo) {
  LineList list;
  list.AddCanonicalJoined({"0600000", Ansi(u"札幌市"), ""});
  list.AddCanonicalJoined({"", "", "x"});
  list.AddCanonicalJoined({"alone"});
  list.AddCanonicalJoined({});
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], "0600000," + Ansi(u"札幌市") + ",");
  EXPECT_EQ(list[1], ",,x");
  EXPECT_EQ(list[2], "alone");
  EXPECT_EQ(list[3], "");
  ScratchFolder folder;
  list.SaveToFile(folder / "out.dat");
  EXPECT_EQ(ReadBytes(folder / "out.dat"), "0600000," + Ansi(u"札幌市") + ",\r\n,,x\r\nalone\r\n\r\n");
}

TEST(WritingRule, AFileThatCannotBeCreatedRaisesEFCreateError) {
  struct CreateCase {
    const char* name;
    std::string relativePath;
    int errnum;
  };
  const CreateCase cases[] = {
      {"missing folder", "none/out.dat", ENOENT},
      {"a folder", "folder", EISDIR},
      {"name outside code page 932 in a missing folder", "müller张/北海道.dat", ENOENT},
      // Never written through a link, nor into what is not a regular file, nor waited on.
      {"a link to a file", "link", platform::kLinkNotFollowed},
      {"a dangling link", "dangling", platform::kLinkNotFollowed},
      {"a FIFO without a reader", "fifo", platform::kNotARegularFile},
  };
  ::alarm(20);  // an open that waits for ever ends the test
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder");
  WriteBytes(folder / "target.dat", "kept");
  std::filesystem::create_symlink(folder / "target.dat", folder / "link");
  std::filesystem::create_symlink(folder / "created-through-a-link.dat", folder / "dangling");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  LineList list;
  list.Add("x");
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.relativePath;
    try {
      list.SaveToFile(path);
      ADD_FAILURE() << "no error";
    } catch (const platform::EFCreateError& error) {
      EXPECT_EQ(error.ClassName(), u"EFCreateError");
      EXPECT_NE(error.Message().find(platform::Utf8ToUnicode(path)), std::u16string::npos);
      EXPECT_NE(error.Message().find(platform::SystemErrorText(c.errnum)), std::u16string::npos);
    }
  }
  ::alarm(0);
  EXPECT_EQ(ReadBytes(folder / "target.dat"), "kept");
  EXPECT_FALSE(Exists(folder / "created-through-a-link.dat"));
}

// A file size limit makes the write fail part-way, as a full disk would. The limit and the
// ignored SIGXFSZ must not reach the other tests, so the save runs in a child process; the
// child reports by its exit code: 0 for EWriteError naming the file, 1 for no error at all.
TEST(WritingRule, AWriteThatFailsPartWayRaisesEWriteErrorAndLeavesNoFile) {
  ScratchFolder folder;
  const std::string path = folder / "short.dat";
  LineList list;
  for (int i = 0; i < 1000; ++i) list.Add(Ansi(u"0600000,札幌市中央区,北一条西"));
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
          list.SaveToFile(path);
        } catch (const platform::EWriteError& error) {
          bool namesFile = error.Message().find(platform::Utf8ToUnicode(path)) != std::u16string::npos;
          bool namesCause = error.Message().find(platform::SystemErrorText(EFBIG)) != std::u16string::npos;
          std::_Exit(namesFile && namesCause && error.ClassName() == u"EWriteError" ? 0 : 2);
        }
        std::_Exit(1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_FALSE(Exists(path));
}

}  // namespace
