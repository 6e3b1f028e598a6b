// What the user's session gives a program: the cache folder and the display, the same cases
// against the POSIX and the Win32 back end. Where they come from differs: the environment on
// POSIX, the user's profile and the window station on Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/CacheFolder.h"
#include "platform/Display.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr bool kWindowsPaths = fs::path::preferred_separator == '\\';

// The cache folder, or a text naming the failure, so that a comparison shows either.
fs::path CacheFolder(const fs::path& name) {
  platform::Result<fs::path> folder = platform::OwnCacheFolder(name);
  return folder ? *folder : fs::path("failed with error " + std::to_string(folder.Error()));
}

TEST(CacheFolder, IsAFolderOfThatNameThatExists) {
  ScratchFolder scratch;
  ScopedEnvironment environment;
  if (!kWindowsPaths) environment.Set("XDG_CACHE_HOME", scratch / "cache");
  platform::Result<fs::path> cache = platform::OwnCacheFolder("kelmora-session-test");
  ASSERT_TRUE(cache) << cache.Error();
  const fs::path& folder = *cache;
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_EQ(folder.filename(), fs::path("kelmora-session-test"));
  EXPECT_TRUE(fs::is_directory(folder)) << folder;
  std::error_code ignored;
  if (kWindowsPaths) fs::remove(folder, ignored);
}

// The environment's folders in a scratch folder. Windows takes the folder from the user's
// profile, and its access list keeps it private.
class CacheFolderOfTheEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kWindowsPaths) GTEST_SKIP() << "Windows takes the folder from the user's profile, not the environment";
    environment.Set("HOME", scratch / "home");
    environment.Set("XDG_CACHE_HOME", scratch / "cache");
  }
  ScratchFolder scratch;
  ScopedEnvironment environment;
};

TEST_F(CacheFolderOfTheEnvironment, FollowsXdgCacheHomeOnlyWhenAbsolute) {
  EXPECT_EQ(CacheFolder("kelmora"), Utf8Path(scratch / "cache/kelmora"));
  environment.Set("XDG_CACHE_HOME", "relative/cache");
  EXPECT_EQ(CacheFolder("kelmora"), Utf8Path(scratch / "home/.cache/kelmora"));
  environment.Set("XDG_CACHE_HOME", std::nullopt);
  EXPECT_EQ(CacheFolder("kelmora"), Utf8Path(scratch / "home/.cache/kelmora"));
  EXPECT_EQ(fs::status(Utf8Path(scratch / "home/.cache")).permissions() & fs::perms::all, fs::perms::owner_all)
      << "a missing parent is made private";
}

TEST_F(CacheFolderOfTheEnvironment, PassesOverALinkAndMakesAFolderThatOthersMayWritePrivate) {
  fs::create_directories(Utf8Path(scratch / "cache"));
  fs::create_directories(Utf8Path(scratch / "planted"));
  fs::create_directory_symlink(Utf8Path(scratch / "planted"), Utf8Path(scratch / "cache/kelmora"));
  EXPECT_EQ(CacheFolder("kelmora"), Utf8Path(scratch / "home/.cache/kelmora"));
  EXPECT_TRUE(fs::is_empty(Utf8Path(scratch / "planted")));

  fs::path shared = Utf8Path(scratch / "cache/shared");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
  EXPECT_EQ(CacheFolder("shared"), shared);
  EXPECT_EQ(fs::status(shared).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(Display, IsThereInTheTestsSession) {
  // The tests run on a display: xvfb-run, Qt's offscreen platform, or Wine's desktop.
  ScopedEnvironment environment;
  if (!kWindowsPaths) environment.Set("QT_QPA_PLATFORM", "offscreen");
  EXPECT_TRUE(platform::HasDisplay());
}

TEST(Display, IsMissingWithoutTheSessionsVariables) {
  if (kWindowsPaths) GTEST_SKIP() << "Windows has no display variables; a service's window station is not visible";
  ScopedEnvironment environment;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.Set(name, std::nullopt);
  EXPECT_FALSE(platform::HasDisplay());
  environment.Set("WAYLAND_DISPLAY", "");
  EXPECT_FALSE(platform::HasDisplay());
  environment.Set("WAYLAND_DISPLAY", "wayland-0");
  EXPECT_TRUE(platform::HasDisplay());
}

}  // namespace
