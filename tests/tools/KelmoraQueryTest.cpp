// kelmora-query as a script uses it: commands in, one record a line out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/MaskedFolder.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TreeSnapshot.h"

namespace {

struct QueryRun {
  int exitCode;
  std::string out, err;
};

// environment: assignments put in front of the command ("TMPDIR=/x ").
QueryRun RunQuery(const ScratchFolder& scratch, const std::string& arguments, const std::string& input,
                  const std::string& environment = "") {
  WriteBytes(scratch / "input.txt", input);
  std::string command = environment + std::string(KELMORA_QUERY) + " " + arguments + " < " + (scratch / "input.txt") +
                        " > " + (scratch / "out.txt") + " 2> " + (scratch / "err.txt");
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(scratch / "out.txt"), ReadBytes(scratch / "err.txt")};
}

// The runs make their prefecture folders in temp.
class KelmoraQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.Set("XDG_RUNTIME_DIR", temp.Path());
    environment.Set("TMPDIR", temp.Path());
    WriteBytes(program / "data/KEN_ALL.CSV",
               NationalFile({{u"1000001", u"東京都", u"千代田区", u"千代田"},
                             {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
                             {u"1000005", u"東京都", u"千代田区", u"以下に掲載がない場合"},
                             {u"0600001", u"北海道", u"札幌市中央区", u"北一条西"}}));
  }
  ScratchFolder program, io, temp;
  ScopedEnvironment environment;
};

TEST_F(KelmoraQueryTest, AnswersEachCommandOnOneLine) {
  QueryRun run = RunQuery(io, program.Path(),
                          "cities\t東京都\n"
                          "towns\t千代田区\n"
                          "code\t千代田区\t丸の内（次のビルを除く）\n"
                          "addr\t1000005\n"
                          "addr\t9999999\n"
                          "frobnicate\tx\n"
                          "cities\t北海道\r\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "東京都\\n北海道\\n\n"
            "千代田区\\n\n"
            "千代田\\n丸の内（次のビルを除く）\\n以下に登録がない場合\\n\n"
            "1000005\n"
            "東京都千代田区丸の内\\r\\n東京都千代田区（町域不明）\n"
            "該当なし！\n"
            "\n"
            "札幌市中央区\\n\n");
  EXPECT_EQ(run.err, "kelmora-query: not a command: frobnicate\\tx\n");
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the prefecture folder is gone";
  EXPECT_FALSE(Exists(program / "data/prefectures"));
}

TEST_F(KelmoraQueryTest, AnswersBusinessCodesAndKeywordSearches) {
  WriteBytes(
      program / "data/JIGYOSYO.CSV",
      BusinessFileBytes({{u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"}}));
  QueryRun run = RunQuery(io, program.Path(),
                          "addr\t4100396\n"
                          "find\t千代田　丸ノ内\n"
                          "find\t100-00\n"
                          "find\tふじつう\n"
                          "find\t富士通\n"
                          "find\t\n"
                          "find\ta\tb\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "東京都\\n北海道\\n\n"
            "静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場\n"
            "1000005 東京都千代田区丸の内\n"
            "1000001 東京都千代田区千代田\\r\\n1000005 東京都千代田区丸の内\\r\\n1000005 東京都千代田区（町域不明）\n"
            "該当なし！\n"  // a business name has no reading here
            "4100396 静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場\n"
            "該当なし！\n"
            "\n");
  EXPECT_EQ(run.err, "kelmora-query: not a command: find\\ta\\tb\n");
}

TEST_F(KelmoraQueryTest, MatchAnswersEightFieldsOnOneLine) {
  QueryRun run = RunQuery(io, program.Path(),
                          "match\t〒100-0005 東京都千代田区丸の内１－１－１ ５Ｆ\n"
                          "match\t千代田区永田町1\n"
                          "match\t札幌市中央区\\北一条西\n"
                          "match\t北海道千代田区丸の内1\n"
                          "addr\t1000005\r\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "東京都\\n北海道\\n\n"
            "match\t1000005\t東京都\t千代田区\t丸の内\t１－１－１ ５Ｆ\t\t\n"
            "city\t1000005\t東京都\t千代田区\t\t永田町1\tunlisted\t\n"
            "city\t\t北海道\t札幌市中央区\t\t\\\\北一条西\tunlisted\t\n"
            "none\t\t北海道\t\t\t\tunknown_city\t\n"
            "東京都千代田区丸の内\\r\\n東京都千代田区（町域不明）\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(KelmoraQueryTest, MatchNamesTheBusinessWhoseCodeItAnswers) {
  WriteBytes(program / "data/KEN_ALL.CSV", NationalFile({{u"4100000", u"静岡県", u"沼津市", u"以下に掲載がない場合"},
                                                         {u"4100301", u"静岡県", u"沼津市", u"宮本"}}));
  WriteBytes(
      program / "data/JIGYOSYO.CSV",
      BusinessFileBytes({{u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"}}));
  QueryRun run = RunQuery(io, program.Path(),
                          "match\t静岡県沼津市宮本１４０ 富士通株式会社沼津工場\n"
                          "match\t静岡県沼津市宮本１４０ 沼津商店\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "静岡県\\n\n"
            "match\t4100396\t静岡県\t沼津市\t宮本\t１４０ 富士通株式会社沼津工場\t\t富士通　株式会社　沼津工場\n"
            "match\t4100301\t静岡県\t沼津市\t宮本\t１４０ 沼津商店\t\t\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(KelmoraQueryTest, MatchAnswersBadInputWithANoneLine) {
  std::string input = "match\t\n";
  input += "match\t" + std::string(20000 * 3, '\0') + "\n";
  input += "match\t" + std::string(20000, 'x') + "\n";
  input += "match\t東京都\x01千代田区\n";
  input += "match\t東京都\tx\n";
  input += "match\t\xff\xfe東京\n";
  input += "match\tmarunouchi chiyoda-ku tokyo\n";
  input += "match\t1-1-1\n";
  QueryRun run = RunQuery(io, program.Path(), input);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "東京都\\n北海道\\n\n"
            "none\t\t\t\t\t\tbad_input\t\n"
            "none\t\t\t\t\t\tbad_input\t\n"
            "none\t\t\t\t\t\tbad_input\t\n"
            "none\t\t\t\t\t\tbad_input\t\n"
            "none\t\t\t\t\t\tbad_input\t\n"
            "none\t\t\t\t\t\tbad_input\t\n"
            "none\t\t\t\t\t\tlatin\t\n"
            "none\t\t\t\t\t\tbad_input\t\n");
}

TEST_F(KelmoraQueryTest, FindWithALimitListsTheFirstHitsThenTheWindowsCountLine) {
  QueryRun run = RunQuery(io, program.Path(),
                          "find\t千代田\t2\n"
                          "find\t千代田\t3\n"
                          "find\t千代田\t1\n"
                          "find\t存在しない\t5\n"
                          "find\t千代田\t0\n"
                          "find\t千代田\t-1\n"
                          "find\t千代田\t 2\n"
                          "find\t千代田\t2x\n"
                          "find\t千代田\t99999999999999999999999\n"
                          "find\t千代田\t\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "東京都\\n北海道\\n\n"
            "1000001 東京都千代田区千代田\\r\\n1000005 東京都千代田区丸の内\\r\\n3 件中、先頭の 2 件を表示\n"
            "1000001 東京都千代田区千代田\\r\\n1000005 東京都千代田区丸の内\\r\\n1000005 東京都千代田区（町域不明）\n"
            "1000001 東京都千代田区千代田\\r\\n3 件中、先頭の 1 件を表示\n"
            "該当なし！\n"
            "\n\n\n\n\n\n");  // one empty record for each line that is no command
  EXPECT_EQ(run.err,
            "kelmora-query: not a command: find\\t千代田\\t0\n"
            "kelmora-query: not a command: find\\t千代田\\t-1\n"
            "kelmora-query: not a command: find\\t千代田\\t 2\n"
            "kelmora-query: not a command: find\\t千代田\\t2x\n"
            "kelmora-query: not a command: find\\t千代田\\t99999999999999999999999\n"
            "kelmora-query: not a command: find\\t千代田\\t\n");
}

TEST_F(KelmoraQueryTest, ReportsAStoreFailureAndAnswersTheRest) {
  QueryRun run = RunQuery(io, program.Path(), "cities\t沖縄県\naddr\t0600001\n");
  EXPECT_EQ(run.exitCode, 0);
  // The failed load keeps the rows loaded before: the last prefecture of the split.
  EXPECT_EQ(run.out, "東京都\\n北海道\\n\n札幌市中央区\\n\n北海道札幌市中央区北一条西\n");
  EXPECT_EQ(MaskPrefectureFolders(run.err),
            "[例外 - Kelmora] ファイル \"" + temp.Path() +
                "/kelmora-prefectures-XXXXXX/沖縄県.dat\" を開けません。指定されたファイルが見つかりません。"
                "\\n\\n例外（EFOpenError）が発生したため、アプリケーションを終了します！\n"
                "quit requested\n");
}

// A prefecture name holding a NUL cannot name a file; its report reaches standard error whole.
TEST_F(KelmoraQueryTest, AReportOfANameWithANulIsWrittenWhole) {
  WriteBytes(program / "data/KEN_ALL.CSV", "01101,\"060  \",\"0000001\",\"k\",\"k\",\"k\",\"A" + std::string(1, '\0') +
                                               "B\",\"c\",\"t\",0,0,0,0,0,0\r\n");
  QueryRun run = RunQuery(io, program.Path(), "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("/A\\0B.dat\" を作成できません。ファイル名、ディレクトリ名、またはボリューム ラベルの構文が"
                         "間違っています。\\n\\n例外（EFCreateError）が発生したため、アプリケーションを終了します！\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(run.err.ends_with("quit requested\n"));
}

// Control characters in the data or in a command reach no terminal as they are: an escape
// sequence or a bell in a prefecture's name (which the list of prefectures carries as it
// stands) and a DEL in a town area come out as text, in the form a NUL has.
TEST_F(KelmoraQueryTest, ControlCharactersAreEscaped) {
  WriteBytes(program / "data/KEN_ALL.CSV",
             "01101,\"060  \",\"0000001\",\"k\",\"k\",\"k\",\"P\x1b]0;x\a\",\"c\",\"t\x7f\",0,0,0,0,0,0\r\n");
  QueryRun run = RunQuery(io, program.Path(), "cities\tP\x1b]0;x\a\ntowns\tc\nfrob\x1b[1m\xc2\x9b\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "P\\x1b]0;x\\x07\\n\nc\\n\nt\\x7f\\n\n\n");
  EXPECT_EQ(run.err, "kelmora-query: not a command: frob\\x1b[1m\\xc2\\x9b\n");
}

TEST_F(KelmoraQueryTest, ErrorAQueryPassesOnIsReportedAndTheRestAnswered) {
  // A city that begins with a quote is written unquoted to the prefecture file, so reading it
  // back swallows the town area: the row then has no third field.
  WriteBytes(program / "data/KEN_ALL.CSV",
             "01101,\"060  \",\"0000001\",\"k\",\"k\",\"k\",\"P\",\"\"\"x\",\"t\",0,0,0,0,0,0\r\n");
  QueryRun run = RunQuery(io, program.Path(), "cities\tP\ntowns\tx,t\naddr\t0000001\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "P\\n\nx,t\\n\n\n該当なし！\n");
  const std::string message = "リストのインデックスが範囲を超えています (2)。有効な範囲は 0 ～ 1 です。";
  // towns passes the error on; addr catches it itself and asks to end.
  EXPECT_EQ(run.err,
            "[Kelmora] " + message + "\n[例外 - Kelmora] " + message +
                "\\n\\n例外（EStringListError）が発生したため、アプリケーションを終了します！\nquit requested\n");
}

TEST_F(KelmoraQueryTest, MissingNationalFileGivesAnEmptyPrefectureList) {
  std::filesystem::remove(program / "data/KEN_ALL.CSV");
  QueryRun run = RunQuery(io, program.Path(), "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "\n");
  EXPECT_NE(run.err.find("例外（EFOpenError）"), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with("quit requested\n"));
}

// Paths stay as the file system has them: a program folder and a temporary folder whose names
// code page 932 cannot hold work, and a folder whose name is their code page 932 look-alike
// (each such character becomes '?') is neither read nor touched.
TEST_F(KelmoraQueryTest, FoldersNamedOutsideCodePage932AreUsedAsTheyAre) {
  ScratchFolder base;
  const std::string folder = base / "müller张/kelmora", lookAlike = base / "m?ller?/kelmora";
  WriteBytes(folder + "/data/KEN_ALL.CSV", ReadBytes(program / "data/KEN_ALL.CSV"));
  WriteBytes(lookAlike + "/data/KEN_ALL.CSV", NationalFile({{u"9000001", u"沖縄県", u"那覇市", u"松山"}}));
  WriteBytes(lookAlike + "/data/prefectures/沖縄県.dat", "9000001,x,y\r\n");
  std::filesystem::create_directories(base / "tmp-ü张");
  const TreeSnapshot before = SnapshotTree(base / "m?ller?");

  QueryRun run = RunQuery(io, folder, "cities\t北海道\naddr\t1000001\ncities\t沖縄県\n",
                          "XDG_RUNTIME_DIR= TMPDIR=" + (base / "tmp-ü张") + " ");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "東京都\\n北海道\\n\n札幌市中央区\\n\n東京都千代田区千代田\n千代田区\\n\n");
  // A report shows the path as it is.
  EXPECT_EQ(MaskPrefectureFolders(run.err),
            "[例外 - Kelmora] ファイル \"" + base.Path() +
                "/tmp-ü张/kelmora-prefectures-XXXXXX/沖縄県.dat\" を開けません。指定されたファイルが見つかりません。"
                "\\n\\n例外（EFOpenError）が発生したため、アプリケーションを終了します！\n"
                "quit requested\n");
  EXPECT_TRUE(std::filesystem::is_empty(base / "tmp-ü张"));
  EXPECT_EQ(TreeDifference(before, SnapshotTree(base / "m?ller?")), "");
}

// The ends a process meets from outside: a file size limit and a reader that stops reading. The
// runs get a temporary and a runtime folder of their own, which must be empty afterwards, as the
// program folder must be as it was.
class KelmoraQueryEnds : public KelmoraQueryTest {
 protected:
  KelmoraQueryEnds() {
    std::filesystem::create_directory(runtime / "xdg");
    std::filesystem::permissions(runtime / "xdg", std::filesystem::perms::owner_all);
    std::filesystem::create_directory(runtime / "tmp");
  }
  void SetUp() override {
    KelmoraQueryTest::SetUp();
    before = SnapshotTree(program.Path());
  }

  // Runs the shell command with the program's path for QUERY and these folders, and returns
  // the exit code that the command writes into the file status.
  std::string RunShell(const std::string& command) {
    std::string script = "export XDG_RUNTIME_DIR='" + (runtime / "xdg") + "' TMPDIR='" + (runtime / "tmp") +
                         "' QUERY='" + KELMORA_QUERY + "' PROGRAM='" + program.Path() + "' IO='" + io.Path() + "'; " +
                         command;
    WriteBytes(io / "script.sh", script);
    std::system(("sh " + (io / "script.sh")).c_str());
    return ReadBytes(io / "status");
  }

  void ExpectNothingLeft() {
    EXPECT_EQ(TreeDifference(before, SnapshotTree(program.Path())), "");
    EXPECT_EQ(TreeDifference({}, SnapshotTree(runtime.Path())), "+ tmp\n+ xdg\n") << "only the folders made here";
  }

  ScratchFolder runtime;
  TreeSnapshot before;
};

// A prefecture file that grows past the limit fails as a write error: the run goes on, answers
// nothing from a cut file, and removes what it wrote.
TEST_F(KelmoraQueryEnds, AFileSizeLimitIsAWriteErrorAndLeavesNoCutFile) {
  std::vector<NationalRow> rows{{u"1000005", u"東京都", u"千代田区", u"丸の内"}};
  for (int i = 0; i < 300; ++i) rows.push_back({u"0600001", u"北海道", u"札幌市中央区", u"北一条西"});
  WriteBytes(program / "data/KEN_ALL.CSV", NationalFile(rows));
  before = SnapshotTree(program.Path());
  WriteBytes(io / "input.txt", "cities\t東京都\ncities\t北海道\n");
  // 8 blocks: 4 KB (dash counts 512 bytes a block), less than 北海道's rows, more than the output.
  std::string status = RunShell(
      "(ulimit -f 8; \"$QUERY\" \"$PROGRAM\" < \"$IO/input.txt\" > \"$IO/out.txt\" 2> "
      "\"$IO/err.txt\"; echo $? > \"$IO/status\")");
  EXPECT_EQ(status, "0\n") << "not ended by a signal";
  std::string err = ReadBytes(io / "err.txt");
  EXPECT_NE(err.find("北海道.dat\" に書き込めません。"), std::string::npos) << err;
  EXPECT_NE(err.find("例外（EWriteError）"), std::string::npos) << err;
  EXPECT_NE(err.find("北海道.dat\" を開けません。指定されたファイルが見つかりません。"), std::string::npos)
      << "the cut file was removed, not answered from: " << err;
  EXPECT_NE(ReadBytes(io / "out.txt").find("千代田区"), std::string::npos) << "the file written before is whole";
  ExpectNothingLeft();
}

// A reader that has had enough (head) closes the output: the remaining commands are not
// answered, the files are removed, and the exit code is 3, not the end by SIGPIPE.
TEST_F(KelmoraQueryEnds, AClosedOutputEndsTheRunCleanly) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "addr\t1000005\n";
  WriteBytes(io / "input.txt", input);
  std::string status = RunShell(
      "(\"$QUERY\" \"$PROGRAM\" < \"$IO/input.txt\" 2> \"$IO/err.txt\"; echo $? > "
      "\"$IO/status\") | head -1 > \"$IO/out.txt\"");
  EXPECT_EQ(status, "3\n");
  EXPECT_EQ(ReadBytes(io / "out.txt"), "東京都\\n北海道\\n\n");
  EXPECT_EQ(ReadBytes(io / "err.txt"),
            "kelmora-query: standard output closed; the remaining commands are not answered\n");
  ExpectNothingLeft();
}

TEST_F(KelmoraQueryTest, WrongArgumentsGiveUsageAndExitCode2) {
  for (const std::string& arguments : {std::string(), program.Path() + " extra"}) {
    SCOPED_TRACE(arguments);
    QueryRun run = RunQuery(io, arguments, "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: kelmora-query BASEDIR")) << run.err;
  }
}

}  // namespace
