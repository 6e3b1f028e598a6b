// The Win32 back end of the platform services, under Wine: the named-mutex guard across
// processes, files and folders by UTF-16 path (names outside code page 932 included), no write
// and no deletion through a link or junction, program starts, and window search and raise.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/OwnedFile.h"
#include "platform/Process.h"
#include "platform/RunFolder.h"
#include "platform/RuntimeFolder.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"
#include "platform/win32/Win32Windows.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::GuardState;

// Wine 8 makes no links: CreateSymbolicLinkW reports success and creates nothing, and junctions
// cannot be set. These cases run on Windows itself.
constexpr const char* kNoLinks = "this system makes no links (Wine 8)";

fs::path Folder(const ScratchFolder& scratch) { return fs::path(scratch.Path()); }

void Put(const fs::path& file, std::string_view bytes) {
  HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << file;
  DWORD put = 0;
  ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  ::CloseHandle(handle);
}

std::string Get(const fs::path& file) {
  std::string bytes;
  EXPECT_EQ(platform::ReadWholeFile(file, bytes), 0) << file;
  return bytes;
}

bool MakeJunction(const fs::path& link, const fs::path& target);

// A junction (mount point) at link that points at the folder target, as mklink /J makes it; where
// the system cannot make one (Wine 8), a symbolic link to the folder, as mklink /D makes it.
// True only when the link leads to the target.
bool MakeFolderLink(const fs::path& link, const fs::path& target) {
  if (!MakeJunction(link, target)) {
    ::RemoveDirectoryW(link.c_str());
    ::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
  }
  return ::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool MakeJunction(const fs::path& link, const fs::path& target) {
  if (!::CreateDirectoryW(link.c_str(), nullptr)) return false;
  HANDLE handle = ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  std::wstring substitute = L"\\??\\" + fs::absolute(target).native();
  std::wstring print = fs::absolute(target).native();
  std::size_t pathBytes = (substitute.size() + 1 + print.size() + 1) * sizeof(wchar_t);
  std::string buffer(8 + 8 + pathBytes, '\0');
  auto* header = reinterpret_cast<DWORD*>(buffer.data());
  header[0] = IO_REPARSE_TAG_MOUNT_POINT;
  reinterpret_cast<WORD*>(buffer.data())[2] = static_cast<WORD>(8 + pathBytes);
  auto* offsets = reinterpret_cast<WORD*>(buffer.data() + 8);
  offsets[0] = 0;
  offsets[1] = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
  offsets[2] = static_cast<WORD>((substitute.size() + 1) * sizeof(wchar_t));
  offsets[3] = static_cast<WORD>(print.size() * sizeof(wchar_t));
  auto* paths = reinterpret_cast<wchar_t*>(buffer.data() + 16);
  std::copy(substitute.begin(), substitute.end(), paths);
  std::copy(print.begin(), print.end(), paths + substitute.size() + 1);
  DWORD returned = 0;
  BOOL done = ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                nullptr, 0, &returned, nullptr);
  ::CloseHandle(handle);
  return done;
}

TEST(Win32Files, NamesOutsideCodePage932WorkEndToEnd) {
  ScratchFolder scratch;
  fs::path folder = Folder(scratch) / L"m\u00fcller \u5f20\u4f1f";
  ASSERT_TRUE(platform::CreateFolder(folder));
  EXPECT_TRUE(platform::IsFolder(folder));
  EXPECT_FALSE(platform::CreateFolder(folder)) << "it exists already";
  fs::path file = folder / L"\u5f20.dat";
  EXPECT_EQ(platform::WriteWholeFile(file, "\x96\x6b\x8a\x43\x93\xb9\r\n").failure, platform::WriteFailure::None);
  EXPECT_EQ(Get(file), "\x96\x6b\x8a\x43\x93\xb9\r\n");
  EXPECT_FALSE(platform::IsFolder(file)) << "a file is no folder";
  EXPECT_EQ(platform::PathText(file).substr(platform::PathText(file).size() - 5), u"\u5f20.dat");
  EXPECT_TRUE(platform::DeleteFolderTree(folder));
  EXPECT_FALSE(fs::exists(folder));
}

TEST(Win32Files, ReadingReportsTheCause) {
  ScratchFolder scratch;
  std::string bytes = "untouched";
  EXPECT_EQ(platform::ReadWholeFile(Folder(scratch) / L"missing.dat", bytes), ENOENT);
  EXPECT_EQ(platform::ReadWholeFile(Folder(scratch) / L"no" / L"such.dat", bytes), ENOENT);
  EXPECT_EQ(platform::ReadWholeFile(Folder(scratch), bytes), EISDIR);
  EXPECT_EQ(platform::ReadWholeFile(fs::path(L"NUL"), bytes), platform::kNotARegularFile) << "a device is not read";
  EXPECT_EQ(bytes, "untouched");
}

TEST(Win32Files, AWriteReplacesTheWholeFile) {
  ScratchFolder scratch;
  fs::path file = Folder(scratch) / L"a.dat";
  Put(file, "a much longer old content");
  EXPECT_EQ(platform::WriteWholeFile(file, "new").failure, platform::WriteFailure::None);
  EXPECT_EQ(Get(file), "new");
  EXPECT_EQ(platform::WriteWholeFile(Folder(scratch) / L"no" / L"a.dat", "x").failure, platform::WriteFailure::Create);
}

TEST(Win32Files, NothingIsWrittenThroughALink) {
  ScratchFolder scratch;
  fs::path target = Folder(scratch) / L"victim.dat";
  Put(target, "precious");
  fs::path link = Folder(scratch) / L"link.dat";
  ::CreateSymbolicLinkW(link.c_str(), target.c_str(), 0);
  if (::GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << kNoLinks;
  platform::WriteResult result = platform::WriteWholeFile(link, "rows");
  EXPECT_EQ(result.failure, platform::WriteFailure::Create);
  EXPECT_EQ(Get(target), "precious");
}

TEST(Win32Files, FolderDeletionRemovesAFolderLinkNotWhatItPointsAt) {
  ScratchFolder scratch;
  fs::path target = Folder(scratch) / L"elsewhere";
  ASSERT_TRUE(::CreateDirectoryW(target.c_str(), nullptr));
  Put(target / L"keep.dat", "keep");
  fs::path tree = Folder(scratch) / L"tree";
  ASSERT_TRUE(::CreateDirectoryW(tree.c_str(), nullptr));
  Put(tree / L"own.dat", "own");
  if (!MakeFolderLink(tree / L"junction", target)) GTEST_SKIP() << kNoLinks;
  ASSERT_EQ(Get(tree / L"junction" / L"keep.dat"), "keep") << "the junction leads to the target";

  EXPECT_TRUE(platform::DeleteFolderTree(tree));
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  EXPECT_EQ(Get(target / L"keep.dat"), "keep");

  // A junction given as the folder itself is removed as a link too.
  ASSERT_TRUE(MakeFolderLink(Folder(scratch) / L"alias", target));
  EXPECT_TRUE(platform::IsFolder(Folder(scratch) / L"alias")) << "a link to a folder that opens counts";
  EXPECT_TRUE(platform::DeleteFolderTree(Folder(scratch) / L"alias"));
  EXPECT_EQ(Get(target / L"keep.dat"), "keep");
}

TEST(Win32Files, ProgramAndTemporaryFolders) {
  fs::path program = platform::ProgramFileName();
  EXPECT_TRUE(fs::is_regular_file(program)) << program;
  EXPECT_EQ(program.extension(), L".exe");
  fs::path temp = platform::TempFolderPath();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.native().back(), L'\\');
  EXPECT_TRUE(platform::IsFolder(temp));

  struct DirCase {
    std::wstring path, folder;
  };
  const DirCase cases[] = {{L"C:\\Kelmora\\Kelmora.exe", L"C:\\Kelmora"},
                           {L"C:\\Kelmora.exe", L"C:\\"},
                           {L"\\\\server\\share\\a.exe", L"\\\\server\\share"},
                           {L"Kelmora.exe", L""},
                           {L"a/b\\c.exe", L"a/b"}};
  for (const DirCase& c : cases) EXPECT_EQ(platform::ExtractFileDir(c.path).native(), c.folder) << c.path;
}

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

TEST(Win32Guard, TheGuardIsFreedWhenItsHolderGoes) {
  auto first = std::make_unique<platform::SingleInstanceGuard>("Kelmora");
  EXPECT_EQ(first->State(), GuardState::Held);
  EXPECT_EQ(platform::SingleInstanceGuard("Other").State(), GuardState::Held);
  first.reset();
  EXPECT_EQ(platform::SingleInstanceGuard("Kelmora").State(), GuardState::Held);
}

TEST(Win32Start, AMissingProgramOrADocumentIsReportedAsNotStarted) {
  ScratchFolder scratch;
  EXPECT_FALSE(platform::StartProgram((Folder(scratch) / L"missing.exe").u16string()));
  EXPECT_FALSE(platform::StartProgram(u""));
  Put(Folder(scratch) / L"notes.txt", "not a program");
  EXPECT_FALSE(platform::StartProgram((Folder(scratch) / L"notes.txt").u16string()));
}

// A watched program is seen to end: here the guard holder, refused since the guard is taken,
// ends at once. A missing program is not started.
TEST(Win32Start, AWatchedProgramIsSeenToEnd) {
  platform::SingleInstanceGuard mine("Kelmora");
  ASSERT_EQ(mine.State(), GuardState::Held);
  fs::path holder = platform::ExtractFileDir(platform::ProgramFileName()) / L"guard_holder.exe";
  auto refused = platform::StartWatchedProgram(holder.u16string());
  ASSERT_NE(refused, nullptr);
  for (int i = 0; i < 1500 && !refused->HasEnded(); ++i) ::Sleep(20);
  EXPECT_TRUE(refused->HasEnded());
  ScratchFolder scratch;
  EXPECT_EQ(platform::StartWatchedProgram((Folder(scratch) / L"missing.exe").u16string()), nullptr);
  EXPECT_EQ(platform::StartWatchedProgram(u""), nullptr);
}

TEST(Win32Start, AProgramInAFolderOutsideCodePage932Starts) {
  ScratchFolder scratch;
  fs::path folder = Folder(scratch) / L"\u5f20\u4f1f \u00fc";
  ASSERT_TRUE(platform::CreateFolder(folder));
  fs::path holder = folder / L"guard_holder.exe";
  ASSERT_TRUE(::CopyFileW((platform::ExtractFileDir(platform::ProgramFileName()) / L"guard_holder.exe").c_str(),
                          holder.c_str(), FALSE));
  {
    platform::SingleInstanceGuard mine("Kelmora");  // the started copy is refused and ends at once
    ASSERT_EQ(mine.State(), GuardState::Held);
    EXPECT_TRUE(platform::StartProgram(holder.u16string()));
    ::Sleep(2000);  // let it end before its folder goes
  }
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

namespace {

TEST(Win32RunFolder, ALeftOverFolderGoesAndOneInUseStays) {
  ScratchFolder scratch;
  ScopedEnvironment environment;
  environment.Set("TMP", scratch.Path());
  auto inUse = std::make_unique<platform::RunFolder>("kelmora-test-");
  ASSERT_EQ(inUse->Error(), 0);
  EXPECT_EQ(inUse->Path().parent_path(), Folder(scratch));
  fs::path leftOver = Folder(scratch) / L"kelmora-test-ABCDEF";
  ASSERT_TRUE(::CreateDirectoryW(leftOver.c_str(), nullptr));
  Put(leftOver / L".lock", "4711\n");
  Put(leftOver / L"A.dat", "rows");
  fs::path other = Folder(scratch) / L"kelmora-other-ABCDEF";  // not of the prefix
  ASSERT_TRUE(::CreateDirectoryW(other.c_str(), nullptr));
  Put(other / L".lock", "4711\n");

  platform::RunFolder next("kelmora-test-");
  ASSERT_EQ(next.Error(), 0);
  EXPECT_FALSE(fs::exists(leftOver)) << "left by a run that ended without deleting it";
  EXPECT_TRUE(fs::exists(inUse->Path())) << "in use by a running store";
  EXPECT_TRUE(fs::exists(other));
  EXPECT_NE(next.Path(), inUse->Path());
  fs::path used = inUse->Path();
  inUse.reset();
  EXPECT_FALSE(fs::exists(used));
}

TEST(Win32RuntimeFolder, TheUsersTemporaryFolderAndItsFilesAreTheUsersOwn) {
  platform::RuntimeFolder folder = platform::PrivateRuntimeFolder();
  ASSERT_FALSE(folder.path.empty()) << platform::UnicodeToUtf8(folder.problem);
  EXPECT_EQ(folder.path, platform::TempFolderPath());
  EXPECT_EQ(platform::HandshakeFolderPath(), folder.path / "kelmora");
  EXPECT_EQ(platform::CheckOwnEntry(folder.path, platform::EntryKind::PrivateFolder), platform::EntryCheck::Own);

  ScratchFolder scratch;
  Put(Folder(scratch) / L"my_app_save_path.dat", "C:\\Kelmora\r\n");
  EXPECT_EQ(platform::CheckOwnEntry(Folder(scratch) / L"my_app_save_path.dat", platform::EntryKind::File),
            platform::EntryCheck::Own);
  EXPECT_EQ(platform::CheckOwnEntry(Folder(scratch) / L"my_app_save_path.dat", platform::EntryKind::Folder),
            platform::EntryCheck::NotAFolder);
  EXPECT_EQ(platform::CheckOwnEntry(Folder(scratch), platform::EntryKind::File), platform::EntryCheck::NotAFile);
  EXPECT_EQ(platform::CheckOwnEntry(Folder(scratch) / L"missing", platform::EntryKind::File),
            platform::EntryCheck::Missing);
  std::string bytes;
  EXPECT_EQ(platform::ReadOwnedFile(Folder(scratch), L"my_app_save_path.dat", bytes), 0);
  EXPECT_EQ(bytes, "C:\\Kelmora\r\n");
  EXPECT_EQ(platform::ReadOwnedFile(Folder(scratch), L"missing.dat", bytes), ENOENT);
}

}  // namespace
