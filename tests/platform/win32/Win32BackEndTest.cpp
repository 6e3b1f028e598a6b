// What only the Win32 back end has, under Wine, beyond the contract suites that platform_tests
// runs on both systems: the named-mutex guard across processes, the user's temporary folder as
// the private runtime folder, and window search and raise.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"
#include "platform/win32/Win32Windows.h"

namespace {

using platform::GuardState;

TEST(Win32Guard, ASecondInstanceIsRefusedUntilTheHolderIsKilled) {
  std::wstring eventName = L"kelmora-test-guard-" + std::to_wstring(::GetCurrentProcessId());
  HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
  ASSERT_NE(ready, nullptr);
  std::wstring holder = (platform::ExtractFileDir(platform::ProgramFileName()) / L"guard_holder.exe").native();
  std::wstring commandLine = L"\"" + holder + L"\" " + eventName;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessW(holder.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
  ASSERT_EQ(::WaitForSingleObject(ready, 30000), WAIT_OBJECT_0);

  EXPECT_EQ(platform::SingleInstanceGuard("Kelmora").State(), GuardState::HeldElsewhere);
  STARTUPINFOW second{};
  second.cb = sizeof second;
  PROCESS_INFORMATION refused{};
  ASSERT_TRUE(::CreateProcessW(holder.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &second, &refused));
  ASSERT_EQ(::WaitForSingleObject(refused.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(refused.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 1u) << "the second instance ends with 1";

  ::TerminateProcess(process.hProcess, 9);
  ::WaitForSingleObject(process.hProcess, 30000);
  EXPECT_EQ(platform::SingleInstanceGuard("Kelmora").State(), GuardState::Held) << "a killed holder frees it";
  for (HANDLE handle : {process.hProcess, process.hThread, refused.hProcess, refused.hThread, ready})
    ::CloseHandle(handle);
}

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
