// What only the Win32 back end has, under Wine, beyond the contract suites that platform_tests
// runs on both systems: the user's temporary folder as the private runtime folder, and window
// search and raise.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"
#include "platform/Utf8.h"
#include "platform/win32/Win32Windows.h"

namespace {

// In the profile, the user's temporary folder is private: the guard's fallback is not needed.
TEST(Win32RuntimeFolder, TheUsersPrivateTemporaryFolderIsTheRuntimeFolder) {
  platform::RuntimeFolder folder = platform::PrivateRuntimeFolder();
  ASSERT_FALSE(folder.path.empty()) << platform::UnicodeToUtf8(folder.problem);
  EXPECT_EQ(folder.path, platform::TempFolderPath());
  EXPECT_EQ(platform::TempFolderPath().native().back(), L'\\');
}

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM w, LPARAM l) {
  return ::DefWindowProcW(window, message, w, l);
}

TEST(Win32Windows, FindsAShownWindowByItsExactTitleAndBringsItToTheFront) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Plain;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"KelmoraTestWindow";
  ::RegisterClassW(&windowClass);
  std::wstring title = L"Kelmora test " + std::to_wstring(::GetCurrentProcessId());
  HWND other = ::CreateWindowExW(0, windowClass.lpszClassName, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                 100, nullptr, nullptr, windowClass.hInstance, nullptr);
  HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_TRUE(other && window);
  platform::Win32Windows windows;
  std::u16string title16(title.begin(), title.end());
  EXPECT_EQ(windows.Find(title16), platform::kNoWindow) << "a hidden window is not found";
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::SetForegroundWindow(other);
  EXPECT_EQ(windows.Find(title16), reinterpret_cast<platform::WindowHandle>(window));
  EXPECT_EQ(windows.Find(title16.substr(0, title16.size() - 1)), platform::kNoWindow) << "the title must match whole";

  windows.BringToFront(reinterpret_cast<platform::WindowHandle>(window));
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  EXPECT_EQ(::GetForegroundWindow(), window);
  ::DestroyWindow(window);
  ::DestroyWindow(other);
}

}  // namespace
