// The contract of FileSystem.h, for both back ends: reading and writing whole files, with the
// cause of each failure; no write through a link or into a file with a second name; folders,
// their deletion without following links, paths that hold a NUL byte, names outside code page
// 932, the temporary folder and the folder part of a path.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

namespace fs = std::filesystem;

// Exercises the file layer on real files in scratch folders: each test prepares entries, makes the
// call, then checks the result and what is left on disk. A failed write also carries the step that
// failed, and the tests expect Create wherever the target must stay untouched. The path delimiter
// tells which back end is running; it selects the table of cases, the device name and the
// environment variables. Tests that need links skip themselves where links cannot be made.
const bool kWindows = platform::kPathDelimiter == '\\';

// A failed read is recorded as a test failure and gives an empty string, so the calling test goes
// on to its own comparison. Calls that are expected to fail use ReadWholeFile directly.
std::string Read(const std::string& path) {
  platform::Result<std::string> bytes = platform::ReadWholeFile(Utf8Path(path));
  EXPECT_EQ(bytes.Error(), 0) << path;
  return bytes ? *bytes : std::string();
}

TEST(FileSystem, ExtractFileDirKeepsTheFolderPart) {
  struct DirCase {
    std::string path, folder;
  };
  // The delimiter before the name is dropped, except where it is the root or follows another
  // delimiter: "/usr/bin/x" gives "/usr/bin", but "/x" gives "/". A trailing delimiter means an
  // empty name, so "a/b/" gives "a/b".
  const std::vector<DirCase> posix = {
      {"/usr/bin/x", "/usr/bin"},      {"/x", "/"}, {"a//b", "a//"}, {"x", ""}, {"a/b/", "a/b"}, {"/", "/"}, {"", ""},
      {"データ/北海道.dat", "データ"},
  };
  // A drive's root keeps its backslash, because "C:" alone means the current folder of that drive.
  const std::vector<DirCase> windows = {
      {"C:\\Kelmora\\Kelmora.exe", "C:\\Kelmora"},
      {"C:\\Kelmora.exe", "C:\\"},
      {"\\x", "\\"},
      {"\\\\server\\share\\a.exe", "\\\\server\\share"},
      {"Kelmora.exe", ""},
      {"a/b\\c.exe", "a/b"},
      {"データ\\北海道.dat", "データ"},
  };
  // Only the running system's table is used, as a path is parsed by the rules of the system the
  // program is built for.
  for (const DirCase& c : kWindows ? windows : posix) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(platform::ExtractFileDir(Utf8Path(c.path)), Utf8Path(c.folder));
  }
}

TEST(FileSystem, NamesOutsideCodePage932WorkEndToEnd) {
  ScratchFolder scratch;
  // Neither "ü" nor "张" exists in code page 932, so a name that passed through it on the way to
  // the system would be changed or lost.
  std::string folder = scratch / "müller 张伟";
  ASSERT_TRUE(platform::CreateFolder(Utf8Path(folder)));
  EXPECT_TRUE(platform::IsFolder(Utf8Path(folder)));
  EXPECT_EQ(platform::CreateFolder(Utf8Path(folder)).Error(), EEXIST) << "it exists already";
  std::string file = folder + "/张.dat";
  // These bytes are not valid UTF-8 and end in CR LF, so the comparison shows that content is
  // neither converted nor given other line ends.
  EXPECT_EQ(platform::WriteWholeFile(Utf8Path(file), "\x96\x6b\x8a\x43\x93\xb9\r\n").Error(), 0);
  EXPECT_EQ(Read(file), "\x96\x6b\x8a\x43\x93\xb9\r\n");
  EXPECT_FALSE(platform::IsFolder(Utf8Path(file))) << "a file is no folder";
  std::u16string text = platform::PathText(Utf8Path(file));
  // Five UTF-16 units are the whole file name, "张" being one unit. The part before it depends on
  // where the scratch folder lies.
  EXPECT_EQ(text.substr(text.size() - 5), u"张.dat");
  EXPECT_EQ(platform::PathFromText(text), Utf8Path(file));
  EXPECT_TRUE(platform::DeleteFolderTree(Utf8Path(folder)));
  EXPECT_FALSE(Exists(folder));
}

TEST(FileSystem, ReadingReportsTheCause) {
  ScratchFolder scratch;
  EXPECT_EQ(platform::ReadWholeFile(Utf8Path(scratch / "missing.dat")).Error(), ENOENT);
  // A missing folder on the way gives the same cause as a missing file.
  EXPECT_EQ(platform::ReadWholeFile(Utf8Path(scratch / "no/such.dat")).Error(), ENOENT);
  EXPECT_EQ(platform::ReadWholeFile(Utf8Path(scratch.Path())).Error(), EISDIR);
  EXPECT_EQ(platform::ReadWholeFile(kWindows ? "NUL" : "/dev/null").Error(), platform::kNotARegularFile)
      << "a device is not read";
}

TEST(FileSystem, AWriteReplacesTheWholeFile) {
  ScratchFolder scratch;
  // The old content is 25 bytes and the new one 3, so a write that did not truncate would leave a
  // visible tail.
  WriteBytes(scratch / "a.dat", "a much longer old content");
  platform::Result<> written = platform::WriteWholeFile(Utf8Path(scratch / "a.dat"), "new");
  EXPECT_EQ(written.Error(), 0);
  EXPECT_EQ(written.Step(), std::nullopt) << "a success has no failed step";
  EXPECT_EQ(Read(scratch / "a.dat"), "new");
  platform::Result<> missingFolder = platform::WriteWholeFile(Utf8Path(scratch / "no/a.dat"), "x");
  EXPECT_EQ(missingFolder.Step(), platform::FailedStep::Create);
  EXPECT_EQ(missingFolder.Error(), ENOENT);
  platform::Result<> folder = platform::WriteWholeFile(Utf8Path(scratch.Path()), "x");
  EXPECT_EQ(folder.Step(), platform::FailedStep::Create);
  EXPECT_EQ(folder.Error(), EISDIR);
}

TEST(FileSystem, NothingIsWrittenThroughASymbolicLink) {
  ScratchFolder scratch;
  WriteBytes(scratch / "victim.dat", "precious");
  if (!MakeFileLink(scratch / "link.dat", scratch / "victim.dat")) GTEST_SKIP() << kNoLinks;
  platform::Result<> result = platform::WriteWholeFile(Utf8Path(scratch / "link.dat"), "rows");
  EXPECT_EQ(result.Step(), platform::FailedStep::Create);
  EXPECT_EQ(result.Error(), platform::kLinkNotFollowed);
  // The error alone would not prove the refusal came in time; the target's content does.
  EXPECT_EQ(Read(scratch / "victim.dat"), "precious");
}

// A second name of a file elsewhere (in a folder another user can reach, say) would carry the
// write to that file too: the write is refused before anything is truncated.
TEST(FileSystem, AFileWithASecondNameIsNotWritten) {
  ScratchFolder scratch;
  WriteBytes(scratch / "elsewhere/victim.dat", "precious");
  fs::create_hard_link(Utf8Path(scratch / "elsewhere/victim.dat"), Utf8Path(scratch / "hard.dat"));
  platform::Result<> result = platform::WriteWholeFile(Utf8Path(scratch / "hard.dat"), "rows");
  EXPECT_EQ(result.Step(), platform::FailedStep::Create);
  EXPECT_EQ(result.Error(), platform::kLinkNotFollowed);
  EXPECT_EQ(Read(scratch / "elsewhere/victim.dat"), "precious");
  // Both names lead to one content, so truncation through either would show here. Reading a file
  // with two names is allowed; only writing is refused.
  EXPECT_EQ(Read(scratch / "hard.dat"), "precious");
}

TEST(FileSystem, DeleteFolderTreeRemovesALinkToAFolderButNotItsTarget) {
  ScratchFolder scratch;
  WriteBytes(scratch / "target/kept.dat", "kept");
  if (!MakeFolderLink(scratch / "link", scratch / "target")) GTEST_SKIP() << kNoLinks;
  // The path given is itself the link: the call removes that entry and must not descend into the
  // folder it leads to.
  EXPECT_TRUE(platform::DeleteFolderTree(Utf8Path(scratch / "link")));
  EXPECT_FALSE(Exists(scratch / "link"));
  EXPECT_EQ(Read(scratch / "target/kept.dat"), "kept");
}

TEST(FileSystem, DeleteFolderTreeRemovesLinksInsideWithoutFollowingThem) {
  ScratchFolder scratch;
  WriteBytes(scratch / "outside.dat", "outside");
  WriteBytes(scratch / "outside-folder/kept.dat", "kept");
  WriteBytes(scratch / "都道府県/北海道.dat", "rows");
  // One link of each kind, since a walk could treat them differently: descending into folder-link
  // would delete kept.dat outside the tree.
  if (!MakeFileLink(scratch / "都道府県/file-link", scratch / "outside.dat") ||
      !MakeFolderLink(scratch / "都道府県/folder-link", scratch / "outside-folder"))
    GTEST_SKIP() << kNoLinks;
  EXPECT_TRUE(platform::DeleteFolderTree(Utf8Path(scratch / "都道府県")));
  EXPECT_FALSE(Exists(scratch / "都道府県"));
  EXPECT_EQ(Read(scratch / "outside.dat"), "outside");
  EXPECT_EQ(Read(scratch / "outside-folder/kept.dat"), "kept");
}

TEST(FileSystem, DeleteFolderTreeSaysWhetherTheFolderIsGone) {
  ScratchFolder scratch;
  WriteBytes(scratch / "tree/update/inner.dat", "x");
  EXPECT_TRUE(platform::DeleteFolderTree(Utf8Path(scratch / "tree")));
  EXPECT_FALSE(Exists(scratch / "tree"));
  // The answer describes the state afterwards, not whether this call deleted something, so
  // repeating a deletion succeeds.
  EXPECT_TRUE(platform::DeleteFolderTree(Utf8Path(scratch / "tree"))) << "nothing is left at the path";
  WriteBytes(scratch / "other.dat", "other");
  EXPECT_EQ(Read(scratch / "other.dat"), "other");

  // A folder whose content cannot be removed stays, and says so: on Linux a folder without write
  // access, as an ordinary user, since permissions do not stop root; on Windows a file in it that
  // is open without delete sharing.
  WriteBytes(scratch / "locked/tree/inner.dat", "x");
  // The stream must stay open during the deletion below. Declared after scratch, it is destroyed
  // first, so the file is closed before the scratch folder object goes.
  std::ifstream open(Utf8Path(scratch / "locked/tree/inner.dat"));
  // Read and execute let the owner list and enter the folder, but removing inner.dat would need
  // write access to it.
  fs::permissions(Utf8Path(scratch / "locked/tree"), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(
      AsOrdinaryUser(
          scratch.Path(),
          [&] { return std::string(platform::DeleteFolderTree(Utf8Path(scratch / "locked/tree")) ? "gone" : "kept"); }),
      "kept");
}

TEST(FileSystem, IsFolderHoldsForFoldersAndLinksToThem) {
  ScratchFolder scratch;
  fs::create_directory(Utf8Path(scratch / "folder"));
  WriteBytes(scratch / "file", "");
  EXPECT_TRUE(platform::IsFolder(Utf8Path(scratch / "folder")));
  EXPECT_TRUE(platform::IsFolder(Utf8Path(scratch.Path() + "//folder")));
  EXPECT_FALSE(platform::IsFolder(Utf8Path(scratch / "file")));
  EXPECT_FALSE(platform::IsFolder(Utf8Path(scratch / "missing")));
  EXPECT_FALSE(platform::IsFolder(""));
  // The skip leaves the test, so the checks that need no link stand above it and run everywhere.
  if (!MakeFolderLink(scratch / "link", scratch / "folder")) GTEST_SKIP() << kNoLinks;
  EXPECT_TRUE(platform::IsFolder(Utf8Path(scratch / "link")));
  fs::create_directory(Utf8Path(scratch / "gone"));
  // A link was already made above, so a failure here is an error and no reason to skip. The link
  // dangles once its target is removed below.
  ASSERT_TRUE(MakeFolderLink(scratch / "dangling", scratch / "gone"));
  fs::remove(Utf8Path(scratch / "gone"));
  EXPECT_FALSE(platform::IsFolder(Utf8Path(scratch / "dangling")));
}

// The part before the NUL names a real file; no call may reach it.
TEST(FileSystem, APathWithANulByteTouchesNothing) {
  ScratchFolder scratch;
  WriteBytes(scratch / "a", "real");
  // The NUL is added as a counted string, because a literal such as "\0b" would end before its
  // first character. The path is "a", NUL, "b".
  const fs::path path = Utf8Path((scratch / "a") + std::string(1, '\0') + "b");

  EXPECT_EQ(platform::ReadWholeFile(path).Error(), EINVAL);

  platform::Result<> result = platform::WriteWholeFile(path, "new");
  EXPECT_EQ(result.Step(), platform::FailedStep::Create);
  EXPECT_EQ(result.Error(), EINVAL);
  EXPECT_EQ(Read(scratch / "a"), "real");

  // Here the part before the NUL does not exist, so a call that stopped at it would create "f",
  // which the check below would find.
  const fs::path folderPath = Utf8Path((scratch / "f") + std::string(1, '\0') + "g");
  EXPECT_EQ(platform::CreateFolder(folderPath).Error(), EINVAL);
  EXPECT_EQ(platform::CreatePrivateFolder(folderPath).Error(), EINVAL);
  EXPECT_FALSE(Exists(scratch / "f"));
  // Cut at the NUL, this path is the scratch folder itself: the deletion would take "a" with it,
  // and the next call would move the test process there.
  EXPECT_EQ(platform::DeleteFolderTree(Utf8Path(scratch.Path() + std::string(1, '\0') + "x")).Error(), EINVAL);
  EXPECT_EQ(platform::SetCurrentFolder(Utf8Path(scratch.Path() + std::string(1, '\0') + "x")).Error(), EINVAL);
  EXPECT_EQ(Read(scratch / "a"), "real");
}

// The temporary folder follows the user's setting, ends with a delimiter, and is refused when
// longer than 259 characters.
TEST(FileSystem, TempFolderPathFollowsTheUsersSetting) {
  struct TempCase {
    std::optional<std::string> runtime, tmpdir;  // $XDG_RUNTIME_DIR and $TMPDIR, or %TMP%
    std::string path;
  };
  // The limit counts the delimiter that is added: these 259 characters would become 260 and are
  // refused, while the first 258 of them give exactly 259 and pass.
  const std::string tooLong = "/" + std::string(258, 'x');
  // Three characters of drive and root plus 257 make 260; the cut to 258 again gives 259 with its
  // backslash.
  const std::string tooLongWindows = "C:\\" + std::string(257, 'x');
  // The runtime folder comes before TMPDIR, and /tmp/ is the last resort. An empty variable counts
  // as unset, but a too long one is an error and does not fall back to /tmp/.
  const std::vector<TempCase> posix = {
      {"/run/user/1000", "/var/tmp", "/run/user/1000/"},
      {"/run/user/1000/", std::nullopt, "/run/user/1000/"},
      {"", "/var/tmp", "/var/tmp/"},
      {std::nullopt, "/var/tmp", "/var/tmp/"},
      {std::nullopt, std::nullopt, "/tmp/"},
      {std::nullopt, "", "/tmp/"},
      {tooLong.substr(0, 258), std::nullopt, tooLong.substr(0, 258) + "/"},
      {tooLong, std::nullopt, ""},
  };
  const std::vector<TempCase> windows = {
      {std::nullopt, "C:\\Temp\\kelmora", "C:\\Temp\\kelmora\\"},
      {std::nullopt, "C:\\Temp\\", "C:\\Temp\\"},
      {std::nullopt, tooLongWindows.substr(0, 258), tooLongWindows.substr(0, 258) + "\\"},
      {std::nullopt, tooLongWindows, ""},
  };
  for (const TempCase& c : kWindows ? windows : posix) {
    SCOPED_TRACE(c.path);
    ScopedEnvironment environment;
    if (kWindows) {
      environment.Set("TMP", c.tmpdir);
    } else {
      // Both variables are set in each case, also to nothing, so the value of the surrounding
      // session cannot decide the result.
      environment.Set("XDG_RUNTIME_DIR", c.runtime);
      environment.Set("TMPDIR", c.tmpdir);
    }
    platform::Result<std::filesystem::path> temp = platform::TempFolderPath();
    // An empty path in the table stands for a refusal.
    if (c.path.empty()) {
      EXPECT_EQ(temp.Error(), ENAMETOOLONG);
    } else {
      ASSERT_TRUE(temp) << temp.Error();
      // A trailing delimiter gives a path an empty last element, so this comparison tells "/tmp/"
      // from "/tmp".
      EXPECT_EQ(*temp, Utf8Path(c.path));
    }
  }
}

TEST(FileSystem, ProgramFileNameIsTheRunningProgram) {
  fs::path program = platform::ProgramFileName();
  EXPECT_TRUE(fs::is_regular_file(program)) << program;
  EXPECT_EQ(program.extension().u16string(), platform::kProgramSuffix);
  // An absolute path still names the program after the current folder changes.
  EXPECT_TRUE(program.is_absolute());
}

}  // namespace
