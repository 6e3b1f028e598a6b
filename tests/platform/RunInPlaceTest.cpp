// The contract of RunInPlace.h, for both back ends, on real processes: in_place_probe, built
// beside the tests, hands itself over to its own "show" run, which reports what it got.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/RunInPlace.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

std::filesystem::path Probe() {
  return platform::ExtractFileDir(platform::ProgramFileName()) /
         (u"in_place_probe" + std::u16string(platform::kProgramSuffix));
}

// The program's arguments arrive whole, its standard streams are the caller's, and its exit
// code is the one the caller sees.
TEST(RunInPlace, TheProgramGetsTheArgumentsAndStreamsAndGivesItsExitCode) {
  struct Case {
    const char* what;
    std::string code;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"none, ends with 0", "0", {}},
      {"an option and a file, ends with 2", "2", {"--install", "C:\\郵便\\ken_all.zip"}},
      {"outside code page 932, spaces, an empty one, quotes, trailing backslashes, ends with 6",
       "6",
       {"张伟 müller", "", "say \"はい\"", "C:\\郵便\\", "a\\\\\"b", " two  spaces "}},
  };
  ScratchFolder scratch;
  ScopedEnvironment environment;
  environment.Set("KELMORA_PROBE_OUT", scratch / "arguments");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments{"hand", c.code};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    TestProcess process(Probe(), arguments, StandardStreams{"", scratch / "output"});
    EXPECT_EQ(process.Wait(std::chrono::seconds(30)).value_or(-1), std::stoi(c.code));
    std::string expected;
    for (const std::string& argument : c.arguments) expected += argument + '\0';
    EXPECT_EQ(ReadBytes(scratch / "arguments"), expected);
    EXPECT_EQ(ReadBytes(scratch / "output"), "out\nerr\n");
  }
}

// A program that cannot be started leaves the caller running, with the cause.
TEST(RunInPlace, AProgramThatCannotBeStartedReturnsTheCause) {
  ScratchFolder scratch;
  EXPECT_EQ(platform::RunInPlace(Utf8Path(scratch / "missing"), {}).error, ENOENT);
  WriteBytes(scratch / "not a program", "text");
  EXPECT_NE(platform::RunInPlace(Utf8Path(scratch / "not a program"), {"--status"}).error, 0);
}

}  // namespace
