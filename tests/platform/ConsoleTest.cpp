// The contract of Console.h, for both back ends, on a real process: console_probe, built beside
// the tests, makes the calls and reports what it got.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

class Console : public ::testing::Test {
 protected:
  // Runs the probe on the task and the arguments to its end; its exit code, or -1 when it did not end.
  int RunProbe(const std::string& task, const std::vector<std::string>& arguments,
               const std::optional<StandardStreams>& streams = std::nullopt) {
    environment.Set("KELMORA_CONSOLE_PROBE", task);
    environment.Set("KELMORA_PROBE_OUT", scratch / "arguments");
    std::filesystem::path probe = platform::ExtractFileDir(platform::ProgramFileName()) /
                                  (u"console_probe" + std::u16string(platform::kProgramSuffix));
    TestProcess process(probe, arguments, streams);
    return process.Wait(std::chrono::seconds(30)).value_or(-1);
  }

  ScratchFolder scratch;
  ScopedEnvironment environment;
};

// The arguments come back as the caller gave them, each whole, in order, without the program's
// own name: also text outside code page 932, which the ANSI command line of Windows would lose.
TEST_F(Console, ProgramArgumentsAreTheCallersWholeAndNothingElse) {
  struct ArgumentsCase {
    const char* what;
    std::vector<std::string> arguments;
  };
  const ArgumentsCase cases[] = {
      {"none", {}},
      {"Japanese text", {"郵便番号", "東京都千代田区千代田"}},
      {"outside code page 932, a space inside", {"张伟 müller"}},
      {"folders of both systems", {"C:\\郵便\\Kelmora", "/home/郵便/Kelmora"}},
      {"spaces, an empty one, a quote, a trailing backslash", {" two  spaces ", "", "say \"はい\"", "C:\\郵便\\"}},
  };
  for (const ArgumentsCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(RunProbe("arguments", c.arguments), 0);
    std::string expected;
    for (const std::string& argument : c.arguments) expected += argument + '\0';
    EXPECT_EQ(ReadBytes(scratch / "arguments"), expected);
  }
}

// CR LF, a lone LF and a Ctrl-Z, which text mode on Windows takes as the end of the input, pass
// unchanged through standard input, then standard output and standard error.
TEST_F(Console, BinaryStandardStreamsPassBytesUnchanged) {
  const std::string input = std::string("a\r\nb\nc\x1a") + "d\n" + std::string("\0\xff\r", 3);
  WriteBytes(scratch / "input", input);
  ASSERT_EQ(RunProbe("binary", {}, StandardStreams{scratch / "input", scratch / "output"}), 0);
  EXPECT_EQ(ReadBytes(scratch / "output"), input + input);
}

// The update checker attaches to its parent's console only when its output goes nowhere: output
// that the caller sent to a file stays there. Windows loses it to the console on a wrong attach;
// Wine does so only when the tests have a console to attach to (run from a terminal, not CTest).
TEST_F(Console, OutputThatTheCallerRedirectedStaysThere) {
  WriteBytes(scratch / "input", "");
  ASSERT_EQ(RunProbe("parent", {}, StandardStreams{scratch / "input", scratch / "output"}), 0);
  EXPECT_EQ(ReadBytes(scratch / "output"), "out\nerr\n");
}

}  // namespace
