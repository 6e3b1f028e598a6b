// kelmora-convert as a script runs it: a file in, a CSV file out, the exit code saying how it went.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct ConvertRun {
  int exitCode;
  std::string err;
};

class KelmoraConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.Set("XDG_RUNTIME_DIR", temp.Path());
    environment.Set("TMPDIR", temp.Path());
    WriteBytes(program / "data/KEN_ALL.CSV", NationalFile({{u"1000001", u"東京都", u"千代田区", u"千代田"},
                                                           {u"0600001", u"北海道", u"札幌市中央区", u"北一条西"}}));
  }
  ConvertRun Run(const std::string& arguments) {
    std::string command =
        std::string(KELMORA_CONVERT) + " '" + program.Path() + "' " + arguments + " 2> '" + (io / "err.txt") + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(io / "err.txt")};
  }
  ScratchFolder program, io, temp;
  ScopedEnvironment environment;
};

TEST_F(KelmoraConvertTest, WritesTheChosenColumnsOfEveryRowInTheInputsOrder) {
  // Code page 932, a header, the address in the second column, a quoted comma.
  WriteBytes(io / "in.csv", platform::UnicodeToAnsi(u"名前,住所\r\n\"山田, 太郎\",東京都千代田区千代田\r\n"
                                                    u"佐藤,xyz\r\n鈴木,北海道札幌市中央区北一条西\r\n"));
  ConvertRun run = Run("'" + (io / "in.csv") + "' '" + (io / "out.csv") +
                       "' --header --address 2 --columns code,verdict --code-form mark");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(io / "out.csv"),
            "\xEF\xBB\xBF" + platform::UnicodeToUtf8(
                                 u"名前,住所,郵便番号,判定\r\n\"山田, 太郎\",東京都千代田区千代田,〒100-0001,一致\r\n"
                                 u"佐藤,xyz,,不明\r\n鈴木,北海道札幌市中央区北一条西,〒060-0001,一致\r\n"));

  run = Run("'" + (io / "in.csv") + "' '" + (io / "codes.csv") +
            "' --header --address 2 --columns code --code-form digits --new-only --encoding cp932");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(io / "codes.csv"), platform::UnicodeToAnsi(u"郵便番号\r\n1000001\r\n\r\n0600001\r\n"));
}

TEST_F(KelmoraConvertTest, RefusesWhatWouldLoseText) {
  WriteBytes(io / "in.txt", platform::UnicodeToUtf8(u"東京都千代田区千代田\n森鷗外記念館\n"));
  // Code page 932 lacks 鷗: no file, the row named.
  ConvertRun run = Run("'" + (io / "in.txt") + "' '" + (io / "out.csv") + "' --encoding cp932");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(platform::UnicodeToUtf8(u"row 2 holds characters code page 932 lacks: 鷗")),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Utf8Path(io / "out.csv")));
  // The input is never the output, also through another spelling of its path.
  const std::string input = ReadBytes(io / "in.txt");
  run = Run("'" + (io / "in.txt") + "' '" + io.Path() + "/./in.txt'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("would overwrite the input"), std::string::npos);
  EXPECT_EQ(ReadBytes(io / "in.txt"), input);
  // Bad arguments and a missing input: the usage or the cause, nothing written.
  for (const std::string& arguments : {"'" + (io / "in.txt") + "' '" + (io / "x.csv") + "' --code-form dashes",
                                       "'" + (io / "in.txt") + "' '" + (io / "x.csv") + "' --address 0",
                                       "'" + (io / "missing.txt") + "' '" + (io / "x.csv") + "'"}) {
    run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_FALSE(run.err.empty());
    EXPECT_FALSE(std::filesystem::exists(Utf8Path(io / "x.csv")));
  }
}

}  // namespace
