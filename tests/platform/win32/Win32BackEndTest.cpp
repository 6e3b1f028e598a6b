// What only the Win32 back end has, under Wine, beyond the contract suites that platform_tests
// and desktop_tests run on both systems: the user's temporary folder as the private runtime
// folder.
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"
#include "platform/Utf8.h"

namespace {

// In the profile, the user's temporary folder is private: the guard's fallback is not needed.
TEST(Win32RuntimeFolder, TheUsersPrivateTemporaryFolderIsTheRuntimeFolder) {
  platform::Result<std::filesystem::path> folder = platform::PrivateRuntimeFolder();
  ASSERT_TRUE(folder) << platform::UnicodeToUtf8(folder.Reason());
  platform::Result<std::filesystem::path> temp = platform::TempFolderPath();
  ASSERT_TRUE(temp) << temp.Error();
  EXPECT_EQ(*folder, *temp);
  EXPECT_EQ(temp->native().back(), L'\\');
}

}  // namespace
