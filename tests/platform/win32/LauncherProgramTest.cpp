// launcher.exe as the installing side starts it, under Wine: it shows its completion box, reads
// the path file in the handshake folder of the user's temporary folder, starts Kelmora.exe from
// the folder named there (a name outside code page 932, behind a UTF-8 byte-order mark) and
// brings its window to the front. A stand-in takes Kelmora.exe's place.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

fs::path BuiltProgram(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(std::wstring(self, length)).parent_path() / name;
}

struct LauncherRun {
  DWORD exitCode = STILL_ACTIVE;
  std::vector<std::wstring> boxes;  // the captions of the message boxes shown, in order
};

struct BoxSearch {
  DWORD process;
  std::vector<std::wstring>* captions;
};

// Closes each message box of the process with OK, as a user does, noting its caption.
BOOL CALLBACK CloseBox(HWND window, LPARAM searchAddress) {
  auto* search = reinterpret_cast<BoxSearch*>(searchAddress);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  wchar_t className[16] = {};
  ::GetClassNameW(window, className, 16);
  if (owner != search->process || std::wstring(className) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
  wchar_t caption[64] = {};
  ::GetWindowTextW(window, caption, 64);
  if (search->captions->empty() || search->captions->back() != caption) search->captions->push_back(caption);
  ::PostMessageW(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

// Starts the launcher, closes its boxes, and waits for its end.
LauncherRun RunLauncher(const fs::path& launcher) {
  std::wstring commandLine = L"\"" + launcher.native() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LauncherRun run;
  if (!::CreateProcessW(launcher.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
    return run;
  BoxSearch search{process.dwProcessId, &run.boxes};
  for (int tick = 0; tick < 300 && ::WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT; ++tick)
    ::EnumWindows(CloseBox, reinterpret_cast<LPARAM>(&search));
  if (::WaitForSingleObject(process.hProcess, 30000) == WAIT_TIMEOUT) ::TerminateProcess(process.hProcess, 99);
  ::GetExitCodeProcess(process.hProcess, &run.exitCode);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  return run;
}

TEST(LauncherProgram, StartsKelmoraFromThePathFileAndBringsItToTheFront) {
  ScratchFolder scratch;
  fs::path temp = fs::path(scratch.Path()) / L"temp";
  fs::path installed = fs::path(scratch.Path()) / L"Program \u5f20\u4f1f \u00fc";
  fs::create_directories(temp / L"kelmora");
  fs::create_directories(installed);
  ASSERT_TRUE(::CopyFileW(BuiltProgram(L"kelmora_standin.exe").c_str(), (installed / L"Kelmora.exe").c_str(), FALSE));
  std::u8string line = installed.u8string();
  std::ofstream(temp / L"kelmora" / L"my_app_save_path.dat", std::ios::binary)
      << "\xEF\xBB\xBF" << std::string(line.begin(), line.end()) << "\r\nC:\\elsewhere\r\n";
  ScopedEnvironment environment;
  environment.Set("TMP", temp.string());

  LauncherRun run = RunLauncher(BuiltProgram(L"launcher.exe"));
  EXPECT_EQ(run.boxes, std::vector<std::wstring>{L"情報"}) << "the completion box";
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(fs::exists(installed / L"started")) << "Kelmora.exe from the path file's folder";
  for (int tick = 0; tick < 100 && !fs::exists(installed / L"front"); ++tick) ::Sleep(100);
  EXPECT_TRUE(fs::exists(installed / L"front")) << "its window brought to the front";
  EXPECT_TRUE(fs::exists(temp / L"kelmora" / L"my_app_save_path.dat")) << "the handshake folder is left as it is";
}

TEST(LauncherProgram, WithoutAHandshakeFolderDoesNothing) {
  ScratchFolder scratch;
  ScopedEnvironment environment;
  environment.Set("TMP", scratch.Path());
  LauncherRun run = RunLauncher(BuiltProgram(L"launcher.exe"));
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(LauncherProgram, AMissingPathFileIsReportedAfterTheCompletionBox) {
  ScratchFolder scratch;
  fs::create_directories(fs::path(scratch.Path()) / L"kelmora");
  ScopedEnvironment environment;
  environment.Set("TMP", scratch.Path());
  LauncherRun run = RunLauncher(BuiltProgram(L"launcher.exe"));
  EXPECT_EQ(run.boxes, (std::vector<std::wstring>{L"情報", L"launcher"})) << "the completion box, then the report";
  EXPECT_EQ(run.exitCode, 1u);
}

}  // namespace
