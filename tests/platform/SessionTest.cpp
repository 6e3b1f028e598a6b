// What the user's session gives a program: the cache folder and the display, the same cases
// against the POSIX and the Win32 back end. Where they come from differs: the environment on
// POSIX, the user's profile and the window station on Windows.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/CacheFolder.h"
#include "platform/Display.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

constexpr bool kWindowsPaths = fs::path::preferred_separator == '\\';

TEST(CacheFolder, IsAnAbsolutePath) {
  fs::path folder = platform::UserCacheFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.is_absolute()) << folder;
}

TEST(CacheFolder, FollowsXdgCacheHomeOnlyWhenAbsolute) {
  if (kWindowsPaths) GTEST_SKIP() << "Windows takes the folder from the user's profile, not the environment";
  ScopedEnvironment environment;
  environment.Set("HOME", "/home/someone");
  environment.Set("XDG_CACHE_HOME", "/var/cache/someone");
  EXPECT_EQ(platform::UserCacheFolder(), fs::path("/var/cache/someone"));
  environment.Set("XDG_CACHE_HOME", "relative/cache");
  EXPECT_EQ(platform::UserCacheFolder(), fs::path("/home/someone/.cache"));
  environment.Set("XDG_CACHE_HOME", std::nullopt);
  EXPECT_EQ(platform::UserCacheFolder(), fs::path("/home/someone/.cache"));
  environment.Set("HOME", std::nullopt);
  EXPECT_TRUE(platform::UserCacheFolder().empty());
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
