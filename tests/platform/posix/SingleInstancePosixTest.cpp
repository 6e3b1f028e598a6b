// The single-instance guard on POSIX systems, a lock on a file in the private runtime folder:
// never passed on to programs the holder starts, never taken on a file that is not the user's
// own, and the same whatever $TMPDIR says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Holds an advisory lock on a file, as a running program holds its guard.
class FileLock {
 public:
  explicit FileLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) { ::flock(fd_, LOCK_EX); }
  ~FileLock() { ::close(fd_); }

 private:
  int fd_;
};
using platform::SingleInstanceGuard;

class SingleInstancePosix : public ::testing::Test {
 protected:
  SingleInstancePosix() { environment.Set("XDG_RUNTIME_DIR", scratch.Path()); }

  ScratchFolder scratch;
  ScopedEnvironment environment;
};

TEST_F(SingleInstancePosix, AProgramStartedByTheHolderDoesNotKeepTheGuard) {
  WriteBytes(scratch / "sleeper",
             "#!/bin/sh\necho $$ > \"$XDG_RUNTIME_DIR/pid.tmp\"; mv \"$XDG_RUNTIME_DIR/pid.tmp\" "
             "\"$XDG_RUNTIME_DIR/pid\"; exec sleep 30\n");
  ::chmod((scratch / "sleeper").c_str(), 0755);
  platform::Result<SingleInstanceGuard> guard = SingleInstanceGuard::Take("Kelmora");
  ASSERT_TRUE(guard) << platform::UnicodeToUtf8(guard.Reason());
  ASSERT_TRUE(platform::StartProgram(scratch / "sleeper"));
  ASSERT_TRUE(Eventually([&] { return Exists(scratch / "pid"); }));
  pid_t sleeper = std::stoi(ReadBytes(scratch / "pid"));

  guard->Release();
  EXPECT_TRUE(SingleInstanceGuard::Take("Kelmora"));
  ::kill(sleeper, SIGKILL);
}

// What is found in place of the guard's file is locked only when it is a file of the user's
// own; anything else is refused, and the problem says what it is.
TEST_F(SingleInstancePosix, AGuardFileThatIsNotTheUsersOwnFileIsRefused) {
  struct PlantedCase {
    std::string name;
    void (*plant)(const std::string& path);
    std::u16string reason;
  };
  const PlantedCase cases[] = {
      {"link", [](const std::string& path) { fs::create_symlink("/etc/passwd", path); }, u"シンボリック リンクです。"},
      {"folder", [](const std::string& path) { fs::create_directory(path); }, u"通常のファイルではありません。"},
      {"fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, u"通常のファイルではありません。"},
  };
  for (const PlantedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = scratch / "Kelmora.lock";
    fs::remove_all(path);
    c.plant(path);
    platform::Result<SingleInstanceGuard> guard = SingleInstanceGuard::Take("Kelmora");
    EXPECT_FALSE(guard);
    EXPECT_EQ(guard.Reason(), u"\"" + platform::Utf8ToUnicode(path) + u"\" は" + c.reason);
  }
}

// Without a session folder the guard lives in the user's own folder in /tmp, whatever $TMPDIR
// says: a second start with another $TMPDIR is refused.
TEST_F(SingleInstancePosix, TheGuardDoesNotDependOnTheTemporaryFolder) {
  ScratchFolder otherTemp;
  environment.Set("XDG_RUNTIME_DIR", std::nullopt);
  environment.Set("TMPDIR", scratch.Path());
  platform::Result<SingleInstanceGuard> first = SingleInstanceGuard::Take("Kelmora");
  EXPECT_TRUE(first) << platform::UnicodeToUtf8(first.Reason());
  environment.Set("TMPDIR", otherTemp.Path());
  EXPECT_EQ(SingleInstanceGuard::Take("Kelmora").Error(), platform::kGuardHeldElsewhere);
}

// Another user plants, in the shared temporary folder, the lock file the guard used to take
// there, as a file holding the lock or as a link: the user's start is not stopped by it.
TEST_F(SingleInstancePosix, AGuardPlantedByAnotherUserInTheSharedFolderStopsNobody) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant files as another user";
  fs::permissions(scratch.Path(), fs::perms::all | fs::perms::sticky_bit);
  ScratchFolder work;
  environment.Set("XDG_RUNTIME_DIR", std::nullopt);
  environment.Set("TMPDIR", scratch.Path());
  std::string planted = scratch / "Kelmora-65534.lock";
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link" : "a file holding the lock");
    fs::remove(planted);
    std::unique_ptr<FileLock> lock;
    if (link) {
      fs::create_symlink("/etc/shadow", planted);
    } else {
      WriteBytes(planted, "");
      ::chmod(planted.c_str(), 0666);
      lock = std::make_unique<FileLock>(planted);
    }
    std::string findings = RunInChild({true, work.Path(), -1}, [] {
      platform::Result<SingleInstanceGuard> guard = SingleInstanceGuard::Take("Kelmora");
      return guard ? std::string("held") : platform::UnicodeToUtf8(guard.Reason());
    });
    EXPECT_EQ(findings, "held");
  }
}

}  // namespace
