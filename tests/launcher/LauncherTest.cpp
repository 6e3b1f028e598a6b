// The launcher's run with the message boxes, the program starts and the window search
// recorded: what it shows, what it starts, how it searches, and its exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/Launcher.h"
#include "platform/Utf8.h"
#include "tests/support/NationalFile.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The window shows up at the search numbered shownAt (1 for the first), or never (0).
class FakeWindows : public platform::TopLevelWindows {
 public:
  explicit FakeWindows(int shownAt) : shownAt_(shownAt) {}
  // The title is recorded before the count is compared, so the first search counts as 1. With
  // shownAt 3, two calls return kNoWindow and the third returns kWindow; with 0 no call can match,
  // because the count is at least 1 by then.
  platform::WindowHandle Find(std::u16string_view title) override {
    titles.emplace_back(title);
    return static_cast<int>(titles.size()) == shownAt_ ? kWindow : platform::kNoWindow;
  }
  void BringToFront(platform::WindowHandle window) override { raised.push_back(window); }

  // One fixed handle, so that a test can tell from raised that the window Find returned is the one
  // brought to the front.
  static constexpr platform::WindowHandle kWindow = 0x4200007;
  std::vector<std::u16string> titles;
  std::vector<platform::WindowHandle> raised;

 private:
  int shownAt_;
};

// Expected in the first box of each run that finds something at the handshake path's folder,
// whether the start then succeeds or fails.
const std::u16string kCompletion = u"「Kelmora」の更新が完了しました！\r\n最新の「Kelmora」を起動します。";

// A temporary folder of its own, recording services, and the current folder put back at the end.
class LauncherSetting {
 public:
  // The current folder is read here because a run changes it for the whole process. The variable
  // must be set before RunLauncher, which gets no folder as an argument.
  LauncherSetting() : previousFolder_(fs::current_path()) { environment.Set("XDG_RUNTIME_DIR", scratch.Path()); }
  // This body runs before the members are destroyed, so the process has left the run's folder by
  // the time scratch goes away.
  ~LauncherSetting() { fs::current_path(previousFolder_); }

  // Only names the path and creates nothing: one test puts a plain file there, others a folder or
  // a link.
  std::string Handshake() const { return scratch / "kelmora"; }

  // The pause is counted instead of waited, so even a hundred searches finish at once. Boxes and
  // starts are not passed in, so the recorders below must exist before the run.
  int RunLauncher(FakeWindows& windows) {
    return launcher::RunLauncher(windows, [this] { ++pauses; });
  }

  // Declared before environment, and so destroyed after it: the folder outlives the object that
  // holds the variable naming it.
  ScratchFolder scratch;
  ScopedEnvironment environment;
  Recorders recorders;
  RecordingProgramStarts starts;
  int pauses = 0;

 private:
  fs::path previousFolder_;
};

// Protected inheritance lets the test bodies use the setting's members by their bare names, and
// each test gets a new setting.
class Launcher : public ::testing::Test, protected LauncherSetting {};

TEST_F(Launcher, WithoutTheHandshakeFolderNothingIsDone) {
  // A plain file at the folder's path must count as no folder at all: exit code 0 and not even the
  // completion message.
  WriteBytes(scratch / "kelmora", "a file, not a folder");
  FakeWindows windows(1);
  EXPECT_EQ(RunLauncher(windows), 0);
  EXPECT_TRUE(recorders.boxes.shown.empty());
  EXPECT_TRUE(starts.paths.empty());
  EXPECT_TRUE(windows.titles.empty());
}

TEST_F(Launcher, StartsKelmoraFromTheNamedFolderAndRaisesItsWindow) {
  // The text has no byte-order mark, so it is read as ANSI. Only the first line counts, and
  // "/Kelmora" is added to it to make the program's path.
  WriteBytes(Handshake() + "/my_app_save_path.dat", Ansi(u"/opt/ケルモラ\r\n/ignored\r\n"));
  FakeWindows windows(3);
  EXPECT_EQ(RunLauncher(windows), 0);

  ASSERT_EQ(recorders.boxes.shown.size(), 1u);
  const platform::MessageBoxRequest& box = recorders.boxes.shown[0];
  EXPECT_EQ(box.text, kCompletion);
  EXPECT_EQ(box.caption, u"情報");
  EXPECT_EQ(box.icon, platform::MessageIcon::Information);
  EXPECT_TRUE(box.topmost);
  EXPECT_EQ(box.owner, platform::kNoWindow);
  EXPECT_EQ(starts.paths, std::vector<std::u16string>{u"/opt/ケルモラ/Kelmora"});
  EXPECT_EQ(windows.titles, std::vector<std::u16string>(3, u"Kelmora"));
  // A pause follows a search that failed, not the one that succeeded: search, pause, search,
  // pause, search makes three titles and two pauses.
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(windows.raised, std::vector<platform::WindowHandle>{FakeWindows::kWindow});
  EXPECT_TRUE(Exists(Handshake() + "/my_app_save_path.dat")) << "the launcher leaves the folder as it is";
}

// Kelmora that cannot be started is reported, naming the program, and no window is waited for.
TEST_F(Launcher, AKelmoraThatCannotStartIsReported) {
  WriteBytes(Handshake() + "/my_app_save_path.dat", "/opt/kelmora\r\n");
  starts.started = false;
  // The window would be found at the first search, so an empty list of titles below proves that no
  // search was made, not that one failed.
  FakeWindows windows(1);
  EXPECT_EQ(RunLauncher(windows), 1);
  EXPECT_EQ(starts.paths, std::vector<std::u16string>{u"/opt/kelmora/Kelmora"});
  ASSERT_EQ(recorders.boxes.shown.size(), 2u);
  EXPECT_EQ(recorders.boxes.shown[0].text, kCompletion);
  EXPECT_EQ(recorders.boxes.shown[1].text, u"プログラム \"/opt/kelmora/Kelmora\" を起動できません。");
  EXPECT_EQ(recorders.boxes.shown[1].icon, platform::MessageIcon::Error);
  EXPECT_TRUE(windows.titles.empty());
}

TEST_F(Launcher, GivesUpAfterAHundredSearches) {
  // An empty file is not an error: its first line is empty, and the path becomes "" + "/Kelmora".
  WriteBytes(Handshake() + "/my_app_save_path.dat", "");
  FakeWindows windows(0);
  // A window that never appears still gives exit code 0; only the searching stops.
  EXPECT_EQ(RunLauncher(windows), 0);
  EXPECT_EQ(starts.paths, std::vector<std::u16string>{u"/Kelmora"});
  EXPECT_EQ(windows.titles.size(), 100u);
  // Here the last search fails too and is followed by its pause, so the pauses equal the searches.
  EXPECT_EQ(pauses, 100);
  EXPECT_TRUE(windows.raised.empty());
}

TEST_F(Launcher, WorksInItsOwnFolder) {
  fs::create_directory(Handshake());
  WriteBytes(Handshake() + "/my_app_save_path.dat", "/opt/kelmora");
  FakeWindows windows(1);
  RunLauncher(windows);
  // The launcher runs inside the test process, so its own folder is that of the test executable.
  // The setting's destructor undoes the change.
  EXPECT_EQ(fs::current_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

// A missing path file, and one that another user could have planted: the user has seen the
// completion message, then the report of the file that cannot be opened or was refused, with
// the entry refused and why; nothing is started and nothing is searched.
struct FailureCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  // A plain function pointer: the lambdas in the table must not capture anything.
  void (*make)(const ScratchFolder&);
  bool needsRoot;
  std::string refused;  // relative to the temporary folder; empty for a file that is missing
  // The end of the message, after the refused entry's path; unused when refused is empty.
  std::u16string reason;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class LauncherFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LauncherFailure, APathFileThatIsMissingOrNotTheUsersOwnIsReportedWithItsCause) {
  const FailureCase& c = GetParam();
  // Skips before a setting exists, so nothing has to be undone.
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  LauncherSetting setting;
  c.make(setting.scratch);
  FakeWindows windows(1);

  EXPECT_EQ(setting.RunLauncher(windows), 1);

  ASSERT_EQ(setting.recorders.boxes.shown.size(), 2u);
  EXPECT_EQ(setting.recorders.boxes.shown[0].text, kCompletion);
  const platform::MessageBoxRequest& report = setting.recorders.boxes.shown[1];
  std::u16string file = u"\"" + platform::Utf8ToUnicode(setting.scratch / "kelmora/my_app_save_path.dat") + u"\"";
  // A missing file is reported as one that cannot be opened; the other cases name both the file
  // asked for and the entry refused, which may be its folder.
  if (c.refused.empty())
    EXPECT_EQ(report.text, u"ファイル " + file + u" を開けません。指定されたファイルが見つかりません。");
  else
    EXPECT_EQ(report.text, u"ファイル " + file + u" の読み込みを拒否しました。\"" +
                               platform::Utf8ToUnicode(setting.scratch / c.refused) + u"\" は" + c.reason);
  EXPECT_EQ(report.caption, u"Kelmora") << "the application's title";
  EXPECT_EQ(report.icon, platform::MessageIcon::Error);
  EXPECT_TRUE(setting.starts.paths.empty());
  EXPECT_TRUE(windows.titles.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherFailure,
    ::testing::Values(FailureCase{"missing", [](const ScratchFolder& s) { fs::create_directory(s / "kelmora"); }, false,
                                  "", u""},
                      FailureCase{"file_is_a_link",
                                  [](const ScratchFolder& s) {
                                    // The target is an ordinary file made by the same user, so the
                                    // link alone is the reason for the refusal.
                                    WriteBytes(s / "elsewhere/path.dat", "/home/other\r\n");
                                    fs::create_directory(s / "kelmora");
                                    fs::create_symlink(s / "elsewhere/path.dat", s / "kelmora/my_app_save_path.dat");
                                  },
                                  false, "kelmora/my_app_save_path.dat", u"シンボリック リンクです。"},
                      FailureCase{"folder_is_a_link",
                                  [](const ScratchFolder& s) {
                                    // The file has the expected name, so the path would resolve
                                    // through the link; the report must name the folder, not the
                                    // file.
                                    WriteBytes(s / "elsewhere/my_app_save_path.dat", "/home/other\r\n");
                                    fs::create_directory_symlink(s / "elsewhere", s / "kelmora");
                                  },
                                  false, "kelmora", u"シンボリック リンクです。"},
                      FailureCase{"file_is_a_fifo",
                                  [](const ScratchFolder& s) {
                                    fs::create_directory(s / "kelmora");
                                    // An ordinary open for reading would wait here for a writer,
                                    // so the run must refuse the entry without blocking.
                                    ASSERT_EQ(::mkfifo((s / "kelmora/my_app_save_path.dat").c_str(), 0600), 0);
                                  },
                                  false, "kelmora/my_app_save_path.dat", u"通常のファイルではありません。"},
                      FailureCase{"file_of_another_user",
                                  [](const ScratchFolder& s) {
                                    WriteBytes(s / "kelmora/my_app_save_path.dat", "/home/other\r\n");
                                    // The case runs only as root, so an owner other than 0 is
                                    // another user.
                                    ASSERT_EQ(::chown((s / "kelmora/my_app_save_path.dat").c_str(), 65534, 65534), 0);
                                  },
                                  true, "kelmora/my_app_save_path.dat", u"ほかのユーザーが所有しています。"},
                      FailureCase{"folder_of_another_user",
                                  [](const ScratchFolder& s) {
                                    WriteBytes(s / "kelmora/my_app_save_path.dat", "/home/other\r\n");
                                    // Changes the folder only. The file in it still belongs to the
                                    // test's user, so the refusal must come from checking the
                                    // folder.
                                    ASSERT_EQ(::chown((s / "kelmora").c_str(), 65534, 65534), 0);
                                  },
                                  true, "kelmora", u"ほかのユーザーが所有しています。"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

}  // namespace
