// The contract of Process.h, for both back ends: a native path starts the program in the
// current folder with this environment, and the answer says whether it runs.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// start_probe, which is built beside the tests, copied to folder/name, with the program suffix.
fs::path PlaceProbe(const std::string& folder, const std::string& name) {
  fs::create_directories(Utf8Path(folder));
  fs::path probe = Utf8Path(folder + "/" + name) += platform::kProgramSuffix;
  fs::copy_file(platform::ExtractFileDir(platform::ProgramFileName()) /
                    (u"start_probe" + std::u16string(platform::kProgramSuffix)),
                probe);
  return probe;
}

class StartProgram : public ::testing::Test {
 protected:
  StartProgram() { environment.Set("KELMORA_PROBE_OUT", scratch / "ran"); }

  // The probe's lines once it has run: its current folder and $KELMORA_MARK.
  std::string Ran() {
    return Eventually([&] { return Exists(scratch / "ran"); }) ? ReadBytes(scratch / "ran") : "did not run";
  }

  ScratchFolder scratch;
  ScopedEnvironment environment;
};

TEST_F(StartProgram, StartsARelativePathInTheCurrentFolderWithTheEnvironment) {
  fs::path probe = PlaceProbe(scratch / "sub", "program");
  fs::path previous = fs::current_path();
  fs::current_path(Utf8Path(scratch.Path()));
  environment.Set("KELMORA_MARK", "marked");

  platform::Result<> started = platform::StartProgram(fs::path("sub") / probe.filename());
  fs::current_path(previous);

  EXPECT_TRUE(started);
  std::u8string folder = fs::path(Utf8Path(scratch.Path())).u8string();
  EXPECT_EQ(Ran(), std::string(folder.begin(), folder.end()) + "\nmarked\n");
}

TEST_F(StartProgram, AProgramInAFolderOutsideCodePage932Starts) {
  fs::path probe = PlaceProbe(scratch / "张伟 müller", "プログラム");
  EXPECT_TRUE(platform::StartProgram(probe));
  EXPECT_NE(Ran(), "did not run");
}

TEST_F(StartProgram, AProgramThatCannotRunIsReportedAsNotStarted) {
  WriteBytes(scratch / "document.txt", "not a program\n");
  fs::create_directory(Utf8Path(scratch / "folder"));
  const std::string cases[] = {scratch / "missing", scratch / "document.txt", scratch / "folder", ""};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(platform::StartProgram(Utf8Path(path)));
  }
  EXPECT_FALSE(platform::StartProgram(Utf8Path(scratch.Path() + std::string(1, '\0') + "x")));
  EXPECT_FALSE(Exists(scratch / "ran"));
}

// A watched program is seen to end; one that cannot run is not started.
TEST_F(StartProgram, AWatchedProgramIsSeenToEnd) {
  fs::path probe = PlaceProbe(scratch / "sub", "program");
  auto program = platform::StartWatchedProgram(probe);
  ASSERT_TRUE(program) << program.Error();
  EXPECT_NE(Ran(), "did not run");
  EXPECT_TRUE(Eventually([&] { return (*program)->HasEnded(); }));

  EXPECT_EQ(platform::StartWatchedProgram(Utf8Path(scratch / "missing")).Error(), ENOENT);
  EXPECT_EQ(platform::StartWatchedProgram(fs::path()).Error(), ENOENT);
}

}  // namespace
