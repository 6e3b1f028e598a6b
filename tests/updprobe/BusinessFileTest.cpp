// The business file beside the national file, against a server on 127.0.0.1: it is fetched with
// its own conditional request, checked on its own, and installed with the national file as one
// unit or alone; a business file that fails never keeps a good national file out. --install
// takes either zip, and --status tells both.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "CheckerFolder.h"
#include "LocalServer.h"
#include "Zips.h"
#include "tests/support/NationalFile.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kNoSource[] = "http://127.0.0.1:9/unused";
constexpr char kWaits[] = "2026年12月版があります（次の起動で更新します）";

// The bundled business file cut to its first rows.
std::string FirstBusinessRows(std::size_t count) {
  std::string bytes = BundledBusinessFile();
  std::size_t end = 0;
  for (std::size_t row = 0; row < count; ++row) end = bytes.find('\n', end) + 1;
  return bytes.substr(0, end);
}

// A program folder with the bundled business file, and a server, fresh for each case.
struct Rig {
  Rig() { folder.InstallBundledBusinessFile(); }
  // Serves a zip holding csv under entry, stamped December 2026; returns its /zip/ URL.
  std::string Serve(const std::string& name, const std::string& entry, const std::string& csv) {
    WriteZip(server.Root() + "/" + name, {{entry, csv, kDecember2026}});
    return server.Url("/zip/" + name);
  }
  // Both files new, found unseen at one start and kept for the next; the national source's URL.
  std::string FindBothFilesUnseen() {
    std::string url = Serve("ken_all.zip", "KEN_ALL.CSV", ChangedNationalFile());
    folder.UseBusinessSource(Serve("jigyosyo.zip", "JIGYOSYO.CSV", ChangedBusinessFile()));
    folder.CreateHandshake();
    EXPECT_EQ(folder.Run(url), 0) << folder.Output();
    return url;
  }
  // The next start installs them, and the business file's rename meets fault (strace's inject
  // action: signal=KILL, error=EPERM) after the national file's; its exit code.
  std::optional<int> InstallWithBusinessRenameFault(const std::string& url, const std::string& fault) {
    folder.CreateHandshake();
    auto install =
        folder.StartTraced({"-e", "signal=none", "-e", "trace=rename,renameat,renameat2", "-P",
                            folder.Data() + "/JIGYOSYO.CSV.new", "-e", "inject=rename,renameat,renameat2:" + fault},
                           url, {}, folder.Root() + "/output");
    return install->Wait(std::chrono::seconds(60));
  }
  std::string Value(const std::string& name) const {
    std::string state = ReadBytes(folder.StateFile());
    std::size_t at = state.find("\n" + name + "=") + name.size() + 2;
    return state.substr(at, state.find('\n', at) - at);
  }
  // What kelmora-query answers for the code, as the program folder is now: one record, one line.
  std::string Address(const std::string& code) const {
    WriteBytes(folder.Root() + "/query.txt", "addr\t" + code + "\n");
    fs::create_directories(folder.Root() + "/query-temp");
    std::string command = "TMPDIR='" + folder.Root() + "/query-temp' " + std::string(KELMORA_QUERY) + " '" +
                          folder.Program() + "' < '" + folder.Root() + "/query.txt' > '" + folder.Root() +
                          "/query-out.txt' 2> '" + folder.Root() + "/query-err.txt'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(folder.Root() + "/query-err.txt");
    // The first record is the prefecture list that the tool gives at its start.
    std::string records = ReadBytes(folder.Root() + "/query-out.txt");
    std::size_t last = records.rfind('\n', records.size() < 2 ? 0 : records.size() - 2);
    return last == std::string::npos ? records : records.substr(last + 1);
  }

  CheckerFolder folder;
  LocalServer server;
};

// Both files new: found unseen at one start, put in place together at the next, without the
// network; the code search then answers the changed business row.
TEST(BusinessFile, ANewBusinessFileWithNewNationalDataIsInstalledWithIt) {
  Rig rig;
  std::string url = rig.Serve("ken_all.zip", "KEN_ALL.CSV", ChangedNationalFile());
  rig.folder.UseBusinessSource(rig.Serve("jigyosyo.zip", "JIGYOSYO.CSV", ChangedBusinessFile()));
  EXPECT_EQ(rig.Address("4100396"), "静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場\n");
  TreeSnapshot before = rig.folder.DataSnapshot();
  rig.folder.CreateHandshake();
  ASSERT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  EXPECT_EQ(rig.Value("outcome"), kWaits);
  EXPECT_EQ(rig.Value("business_outcome"), kWaits);
  EXPECT_EQ(TreeDifference(before, rig.folder.DataSnapshot()), "");
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Cache() + "/kelmora"),
            (std::vector<std::string>{"jigyosyo.zip", "ken_all.zip", "updprobe.lock", "updprobe.state"}));

  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  EXPECT_EQ(rig.server.Requests().size(), 2u) << "the second start asks no source";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/JIGYOSYO.CSV") == ChangedBusinessFile()) << "the business file";
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Data()),
            (std::vector<std::string>{"JIGYOSYO.CSV", "KEN_ALL.CSV", "KEN_ALL.CSV.previous", "about.dat"}));
  EXPECT_TRUE(Eventually([&] { return rig.folder.Started() == std::vector<std::string>{"launcher"}; }));
  EXPECT_EQ(rig.Value("outcome"), "2026年12月版に更新しました");
  EXPECT_EQ(rig.Value("business_outcome"), "2026年12月版に更新しました");
  EXPECT_EQ(rig.Address("4100396"), "静岡県沼津市宮本１４０ 富士通　株式会社　沼津新工場\n");
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Cache() + "/kelmora"),
            (std::vector<std::string>{"updprobe.lock", "updprobe.state"}));

  // A day later both sources are asked again, each with the validators of its own data.
  rig.folder.ForgetLastCheck();
  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  std::vector<std::string> requests = rig.server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_NE(requests[2].find("/zip/ken_all.zip inm=\""), std::string::npos) << requests[2];
  EXPECT_NE(requests[3].find("/zip/jigyosyo.zip inm=\""), std::string::npos) << requests[3];
  EXPECT_NE(requests[2].substr(requests[2].find("inm=")), requests[3].substr(requests[3].find("inm=")));
  EXPECT_EQ(rig.Value("business_outcome"), "新しいデータはありません");
}

TEST(BusinessFile, ANewBusinessFileAloneIsInstalledAlone) {
  Rig rig;
  std::string url = rig.Serve("ken_all.zip", "KEN_ALL.CSV", BundledNationalFile());
  rig.folder.UseBusinessSource(rig.Serve("jigyosyo.zip", "jigyosyo.csv", ChangedBusinessFile()));
  std::string about = ReadBytes(rig.folder.Data() + "/about.dat");
  rig.folder.CreateHandshake();
  ASSERT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  EXPECT_EQ(rig.Value("outcome"), "新しいデータはありません（今のデータと同じです）");
  EXPECT_EQ(rig.Value("business_outcome"), kWaits);

  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/JIGYOSYO.CSV") == ChangedBusinessFile()) << "the business file";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == BundledNationalFile()) << "the national file";
  EXPECT_EQ(ReadBytes(rig.folder.Data() + "/about.dat"), about) << "the month is the national file's";
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Data()),
            (std::vector<std::string>{"JIGYOSYO.CSV", "KEN_ALL.CSV", "about.dat"}));
  EXPECT_TRUE(Eventually([&] { return rig.folder.Started() == std::vector<std::string>{"launcher"}; }));
  EXPECT_EQ(rig.Value("business_outcome"), "2026年12月版に更新しました");
  EXPECT_EQ(rig.Address("4100396"), "静岡県沼津市宮本１４０ 富士通　株式会社　沼津新工場\n");
}

// A kill between the renames of the two files, the national file renamed and the business file
// not yet: the next run, a start-up without the network, finishes the unit from its journal.
TEST(BusinessFile, BothFilesKilledBetweenTheirRenamesAreFinishedByTheNextRun) {
  Rig rig;
  std::string url = rig.FindBothFilesUnseen();
  EXPECT_EQ(rig.InstallWithBusinessRenameFault(url, "signal=KILL"), 128 + SIGKILL);
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "renamed before the kill";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/JIGYOSYO.CSV") == BundledBusinessFile()) << "not yet renamed";
  EXPECT_TRUE(Exists(rig.folder.Data() + "/update.journal"));

  fs::remove_all(rig.folder.Handshake());
  rig.folder.CreateHandshake();
  EXPECT_EQ(rig.folder.Run(LocalServer::UnusedUrl()), 0) << rig.folder.Output();
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/JIGYOSYO.CSV") == ChangedBusinessFile()) << "the business file";
  EXPECT_NE(ReadBytes(rig.folder.Data() + "/about.dat").find(Ansi(u"2026年12月版")), std::string::npos);
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Data()),
            (std::vector<std::string>{"JIGYOSYO.CSV", "KEN_ALL.CSV", "KEN_ALL.CSV.previous", "about.dat"}));
  EXPECT_EQ(rig.Value("business_outcome"), "新しいデータはありません（今のデータと同じです）");
}

// Both files new, and the business file's rename fails after the national file's is done (the
// file is immutable, or on Windows open in a spreadsheet): the national file goes back, every
// file is the old one, and the message and the exit code say so. Kelmora starts on that data.
TEST(BusinessFile, ARenameThatFailsAfterTheNationalFilesPutsTheOldDataBack) {
  Rig rig;
  std::string url = rig.FindBothFilesUnseen();
  std::string about = ReadBytes(rig.folder.Data() + "/about.dat");
  EXPECT_EQ(rig.InstallWithBusinessRenameFault(url, "error=EPERM"), 6) << ReadBytes(rig.folder.Root() + "/output");
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == BundledNationalFile()) << "the national file";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/JIGYOSYO.CSV") == BundledBusinessFile()) << "the business file";
  EXPECT_EQ(ReadBytes(rig.folder.Data() + "/about.dat"), about);
  EXPECT_EQ(CheckerFolder::Entries(rig.folder.Data()),
            (std::vector<std::string>{"JIGYOSYO.CSV", "KEN_ALL.CSV", "KEN_ALL.CSV.previous", "about.dat"}));
  EXPECT_EQ(rig.folder.Started(), std::vector<std::string>{"Kelmora"});
  EXPECT_NE(rig.Value("outcome").find("新しいデータを入れられませんでした"), std::string::npos) << rig.Value("outcome");
  // Nothing is left half-done for the next run to find: it starts from the old data.
  EXPECT_EQ(rig.Address("4100396"), "静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場\n");
}

// Killed between the renames of both files: the next program that reads the data, kelmora-query
// here, finishes the install before it reads, and answers from the new data of both files.
TEST(BusinessFile, AKillBetweenTheRenamesIsFinishedByTheNextProgramThatReads) {
  Rig rig;
  std::string url = rig.FindBothFilesUnseen();
  EXPECT_EQ(rig.InstallWithBusinessRenameFault(url, "signal=KILL"), 128 + SIGKILL);
  ASSERT_TRUE(Exists(rig.folder.Data() + "/update.journal"));

  EXPECT_EQ(rig.Address("4100396"), "静岡県沼津市宮本１４０ 富士通　株式会社　沼津新工場\n");
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
  EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/JIGYOSYO.CSV") == ChangedBusinessFile()) << "the business file";
  EXPECT_NE(ReadBytes(rig.folder.Data() + "/about.dat").find(Ansi(u"2026年12月版")), std::string::npos);
  EXPECT_FALSE(Exists(rig.folder.Data() + "/update.journal"));
}

// What --install refuses of a business file, saying why and changing nothing: the genuine file
// with every row 80 times (204 MB), too many rows repeated, and a zip whose entry is a link.
TEST(BusinessFile, InstallRefusesOversizedRepeatedAndLinkedBusinessData) {
  struct Case {
    std::string name;
    std::function<std::string(const CheckerFolder&)> file;  // makes the file; returns its path
    int exitCode;
    std::string output;
  };
  const Case cases[] = {
      {"every row 80 times",
       [](const CheckerFolder& f) {
         std::string bytes = BundledBusinessFile(), copies;
         copies.reserve(bytes.size() * 80);
         for (int i = 0; i < 80; ++i) copies += bytes;
         WriteBytes(f.Root() + "/JIGYOSYO.CSV", copies);
         return f.Root() + "/JIGYOSYO.CSV";
       },
       3, "新しいデータが今のデータより大幅に大きくなっています"},
      {"one row in fifty again",
       [](const CheckerFolder& f) {
         std::string bytes = BundledBusinessFile();
         WriteBytes(f.Root() + "/JIGYOSYO.CSV", bytes + FirstBusinessRows(450));
         return f.Root() + "/JIGYOSYO.CSV";
       },
       3, "新しいデータに同じ内容の行が多すぎます"},
      {"a zip whose entry is a link",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/jigyosyo.zip", {{"JIGYOSYO.CSV", "/etc/passwd", kDecember2026, true}});
         return f.Root() + "/jigyosyo.zip";
       },
       2, "zip ファイルの JIGYOSYO.CSV がファイルではありません（リンクなど）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerFolder folder;
    folder.InstallBundledBusinessFile();
    std::string file = c.file(folder);
    TreeSnapshot before = folder.DataSnapshot();
    EXPECT_EQ(folder.Run(kNoSource, {"--install", file}), c.exitCode) << folder.Output();
    EXPECT_NE(folder.Output().find(c.output), std::string::npos) << folder.Output();
    EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
  }
}

// A system-wide install: new business data alone is named in the message, with the command that
// installs its zip, and nothing changes.
TEST(BusinessFile, AProgramFolderTheUserCannotWriteGetsTheBusinessZipsCommand) {
  Rig rig;
  std::string url = rig.Serve("ken_all.zip", "KEN_ALL.CSV", BundledNationalFile());
  rig.folder.UseBusinessSource(rig.Serve("jigyosyo.zip", "JIGYOSYO.CSV", ChangedBusinessFile()));
  TreeSnapshot before = rig.folder.DataSnapshot();
  EXPECT_EQ(rig.folder.RunTwoStartsWithReadOnlyData(url), "0 5");
  std::string output = rig.folder.Output();
  EXPECT_NE(output.find("新しい郵便番号データ（事業所の個別郵便番号 2026年12月版）がありますが"), std::string::npos)
      << output;
  EXPECT_NE(output.find("/sub_program/updprobe' --install '" + rig.folder.Cache() + "/kelmora/jigyosyo.zip'"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("ken_all.zip"), std::string::npos) << output;
  EXPECT_EQ(TreeDifference(before, rig.folder.DataSnapshot()), "");
  EXPECT_EQ(rig.Value("business_outcome"), "2026年12月版があります（データのフォルダーに書き込めないため未更新）");
}

// Whatever is wrong with the business file, the national file goes in; the business file stays
// as it was, and the reason is kept for --status.
TEST(BusinessFile, ABadBusinessFileNeverKeepsOutGoodNationalData) {
  struct BadCase {
    std::string name;
    std::function<std::string(Rig&)> source;  // makes the business file; returns its URL
    int exitCode;                             // of the first run: the business file's
    std::string reason;                       // a part of its outcome
  };
  const BadCase cases[] = {
      {"far fewer rows than installed",
       [](Rig& r) { return r.Serve("jigyosyo.zip", "JIGYOSYO.CSV", FirstBusinessRows(1000)); }, 3,
       "新しいデータを入れませんでした：新しいデータの件数が今のデータより大幅に少なくなっています"},
      {"a row whose code is not 7 digits",
       [](Rig& r) {
         std::string bytes = ChangedBusinessFile();
         bytes.replace(bytes.find("\"4100396\""), 9, "\"410-0396\"");
         return r.Serve("jigyosyo.zip", "JIGYOSYO.CSV", bytes);
       },
       3, "行目の郵便番号が7桁の数字ではありません"},
      {"a row of 12 fields",
       [](Rig& r) {
         std::string bytes = ChangedBusinessFile();
         bytes.replace(bytes.find(",0,0,0\r\n"), 8, ",0,0\r\n");
         return r.Serve("jigyosyo.zip", "JIGYOSYO.CSV", bytes);
       },
       3, "新しいデータの 1 行目の項目が 13 個ではありません"},
      {"not a zip",
       [](Rig& r) {
         WriteBytes(r.server.Root() + "/jigyosyo.zip", ChangedBusinessFile());
         return r.server.Url("/zip/jigyosyo.zip");
       },
       2, "zip ファイル"},
      {"a zip without the business file",
       [](Rig& r) { return r.Serve("jigyosyo.zip", "KEN_ALL.CSV", ChangedNationalFile()); }, 2,
       "zip ファイルに JIGYOSYO.CSV がありません"},
      {"HTTP 404", [](Rig& r) { return r.server.Url("/status/404"); }, 2, "404"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    std::string url = rig.Serve("ken_all.zip", "KEN_ALL.CSV", ChangedNationalFile());
    rig.folder.UseBusinessSource(c.source(rig));
    rig.folder.CreateHandshake();
    EXPECT_EQ(rig.folder.Run(url), c.exitCode) << rig.folder.Output();
    EXPECT_EQ(rig.Value("outcome"), kWaits);
    EXPECT_NE(rig.Value("business_outcome").find(c.reason), std::string::npos) << rig.Value("business_outcome");

    rig.folder.CreateHandshake();
    EXPECT_EQ(rig.folder.Run(url), 0) << rig.folder.Output();
    EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/KEN_ALL.CSV") == ChangedNationalFile()) << "the national file";
    EXPECT_TRUE(ReadBytes(rig.folder.Data() + "/JIGYOSYO.CSV") == BundledBusinessFile()) << "the business file";
    EXPECT_TRUE(Eventually([&] { return rig.folder.Started() == std::vector<std::string>{"launcher"}; }));
    EXPECT_EQ(rig.Value("outcome"), "2026年12月版に更新しました");

    EXPECT_EQ(rig.folder.Run(url, {"--status"}), 0);
    EXPECT_NE(rig.folder.Output().find("事業所の結果: " + rig.Value("business_outcome") + "\n"), std::string::npos)
        << rig.folder.Output();
    EXPECT_NE(rig.folder.Output().find(c.reason), std::string::npos) << rig.folder.Output();
  }
}

TEST(BusinessFile, InstallTakesEitherZipOrTheBusinessFileItself) {
  struct Case {
    std::string name;
    std::function<std::string(const CheckerFolder&)> file;  // makes the file; returns its path
  };
  const Case cases[] = {
      {"the publisher's business zip",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/jigyosyo.zip", {{"JIGYOSYO.CSV", ChangedBusinessFile(), kDecember2026}});
         return f.Root() + "/jigyosyo.zip";
       }},
      {"a zip of another name, its entry in lower case in a folder",
       [](const CheckerFolder& f) {
         WriteZip(f.Root() + "/download.zip", {{"data/jigyosyo.csv", ChangedBusinessFile(), kDecember2026}});
         return f.Root() + "/download.zip";
       }},
      {"the business file by its name",
       [](const CheckerFolder& f) {
         WriteBytes(f.Root() + "/jigyosyo.csv", ChangedBusinessFile());
         return f.Root() + "/jigyosyo.csv";
       }},
      {"a file of another name, by its 13 fields",
       [](const CheckerFolder& f) {
         WriteBytes(f.Root() + "/saved.csv", ChangedBusinessFile());
         return f.Root() + "/saved.csv";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerFolder folder;
    folder.InstallBundledBusinessFile();
    std::string about = ReadBytes(folder.Data() + "/about.dat");
    EXPECT_EQ(folder.Run(kNoSource, {"--install", c.file(folder)}), 0) << folder.Output();
    EXPECT_NE(folder.Output().find("事業所の個別郵便番号データを"), std::string::npos) << folder.Output();
    EXPECT_NE(folder.Output().find("に更新しました（22428 件）"), std::string::npos) << folder.Output();
    EXPECT_TRUE(ReadBytes(folder.Data() + "/JIGYOSYO.CSV") == ChangedBusinessFile()) << "the business file";
    EXPECT_TRUE(ReadBytes(folder.Data() + "/KEN_ALL.CSV") == BundledNationalFile()) << "the national file";
    EXPECT_EQ(ReadBytes(folder.Data() + "/about.dat"), about);
    EXPECT_EQ(CheckerFolder::Entries(folder.Data()),
              (std::vector<std::string>{"JIGYOSYO.CSV", "KEN_ALL.CSV", "about.dat"}));
  }

  CheckerFolder folder;
  folder.InstallBundledBusinessFile();
  TreeSnapshot before = folder.DataSnapshot();
  WriteZip(folder.Root() + "/jigyosyo.zip", {{"JIGYOSYO.CSV", FirstBusinessRows(1000), kDecember2026}});
  EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/jigyosyo.zip"}), 3);
  EXPECT_NE(folder.Output().find("新しいデータの件数が今のデータより大幅に少なくなっています"), std::string::npos)
      << folder.Output();
  WriteZip(folder.Root() + "/other.zip", {{"readme.txt", "no postal data here", kDecember2026}});
  EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/other.zip"}), 2);
  EXPECT_NE(folder.Output().find("zip ファイルに KEN_ALL.CSV がありません"), std::string::npos) << folder.Output();
  EXPECT_EQ(TreeDifference(before, folder.DataSnapshot()), "");
}

// Without a business file installed there is no floor for the new one's rows.
TEST(BusinessFile, WithoutAnInstalledBusinessFileASmallOneIsTaken) {
  CheckerFolder folder;
  WriteBytes(folder.Root() + "/JIGYOSYO.CSV", FirstBusinessRows(10));
  EXPECT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/JIGYOSYO.CSV"}), 0) << folder.Output();
  EXPECT_NE(folder.Output().find("（10 件）"), std::string::npos) << folder.Output();
  EXPECT_EQ(ReadBytes(folder.Data() + "/JIGYOSYO.CSV"), FirstBusinessRows(10));
}

TEST(BusinessFile, StatusTellsBothFiles) {
  CheckerFolder folder;
  EXPECT_EQ(folder.Run(kNoSource, {"--status"}), 0);
  EXPECT_NE(folder.Output().find("事業所の件数: 入っていません\n事業所の結果: なし\n"), std::string::npos)
      << folder.Output();
  folder.InstallBundledBusinessFile();
  WriteZip(folder.Root() + "/jigyosyo.zip", {{"JIGYOSYO.CSV", ChangedBusinessFile(), kDecember2026}});
  ASSERT_EQ(folder.Run(kNoSource, {"--install", folder.Root() + "/jigyosyo.zip"}), 0);
  folder.UseBusinessSource("https://example.org/jigyosyo.zip");
  EXPECT_EQ(folder.Run(kNoSource, {"--status"}), 0);
  EXPECT_EQ(folder.Output(),
            "データ: 郵便番号データ 2026年11月版\n件数: 124495\n最終確認: まだ確認していません\n結果: なし\n"
            "更新元: " +
                std::string(kNoSource) +
                "\n事業所の件数: 22428\n事業所の結果: 2026年12月版に更新しました（--install）\n"
                "事業所の更新元: https://example.org/jigyosyo.zip\n");
}

}  // namespace
