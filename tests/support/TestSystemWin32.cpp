#include <windows.h>
// After windows.h, whose types they use.
#include <aclapi.h>
#include <winioctl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "ScratchFolder.h"
#include "TestSystem.h"
#include "platform/win32/CommandLineWin32.h"

namespace fs = std::filesystem;

namespace {

bool Leads(const fs::path& link) { return ::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A junction (mount point) at link that points at the folder target, as mklink /J makes it.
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

}  // namespace

std::shared_ptr<void> HoldOpenAsASpreadsheetDoes(const std::string& path) {
  HANDLE file = ::CreateFileW(Utf8Path(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return std::shared_ptr<void>(file, [](HANDLE held) { ::CloseHandle(held); });
}

bool MakeFileLink(const std::string& link, const std::string& target) {
  fs::path path = Utf8Path(link);
  ::CreateSymbolicLinkW(path.c_str(), Utf8Path(target).c_str(), 0);
  return Leads(path);
}

bool MakeFolderLink(const std::string& link, const std::string& target) {
  fs::path path = Utf8Path(link);
  if (!MakeJunction(path, Utf8Path(target))) {
    ::RemoveDirectoryW(path.c_str());
    ::CreateSymbolicLinkW(path.c_str(), Utf8Path(target).c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
  }
  return Leads(path);
}

void OpenToOthers(const std::string& folder) {
  EXPLICIT_ACCESS_W everyone{};
  everyone.grfAccessPermissions = GENERIC_ALL;
  everyone.grfAccessMode = GRANT_ACCESS;
  everyone.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
  everyone.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
  everyone.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
  everyone.Trustee.ptstrName = const_cast<wchar_t*>(L"EVERYONE");
  fs::path path = Utf8Path(folder);
  PACL old = nullptr, grown = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &old, nullptr,
                          &descriptor);
  if (::SetEntriesInAclW(1, &everyone, old, &grown) == ERROR_SUCCESS)
    ::SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, grown, nullptr);
  ::LocalFree(grown);
  ::LocalFree(descriptor);
}

// The tests run as one user, and another owner needs the privilege to restore files, which they
// do not take (Wine keeps no owner but the user at all: SetSecurityInfo accepts another and
// changes nothing).
std::string NoOtherUser() { return "the tests run as one user on Windows and take no privilege to give files away"; }

void GiveToOrdinaryUser(const std::string&) {}

std::string AsOrdinaryUser(const std::string&, const std::function<std::string()>& findings) { return findings(); }

struct TestProcess::Running {
  PROCESS_INFORMATION process{};
};

namespace {

// A file handle that the started process inherits; closed at the end of the start.
struct InheritedFile {
  InheritedFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    handle = ::CreateFileW(Utf8Path(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  }
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;
  ~InheritedFile() { ::CloseHandle(handle); }
  HANDLE handle;
};

}  // namespace

// The program's name, a path of the tests', needs no more than the quotes.
TestProcess::TestProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::optional<StandardStreams>& streams)
    : running_(new Running) {
  std::wstring commandLine = L"\"" + program.native() + L"\"";
  for (const std::string& argument : arguments)
    commandLine += L" " + platform::QuotedArgument(Utf8Path(argument).native());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::optional<InheritedFile> input, output;
  if (streams) {
    // No input file: the empty device, as a program started without a console finds nothing there.
    input.emplace(streams->input.empty() ? std::string("NUL") : streams->input, GENERIC_READ, OPEN_EXISTING);
    output.emplace(streams->output, GENERIC_WRITE, CREATE_ALWAYS);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input->handle;
    startup.hStdOutput = output->handle;
    startup.hStdError = output->handle;
  }
  // With its streams in files it gets no console either, as a program without a console of its
  // own starts on Windows (Wine would hand it the tests' console).
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, streams ? TRUE : FALSE,
                        streams ? DETACHED_PROCESS : 0, nullptr, nullptr, &startup, &running_->process))
    running_->process = {};
}

TestProcess::~TestProcess() {
  if (!running_->process.hProcess) return;
  if (!Wait(std::chrono::milliseconds(0))) {
    Kill();
    Wait(std::chrono::seconds(10));
  }
  ::CloseHandle(running_->process.hProcess);
  ::CloseHandle(running_->process.hThread);
}

void TestProcess::Kill() {
  if (running_->process.hProcess) ::TerminateProcess(running_->process.hProcess, 137);
}

std::optional<int> TestProcess::Wait(std::chrono::milliseconds timeout) {
  if (!running_->process.hProcess ||
      ::WaitForSingleObject(running_->process.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
    return std::nullopt;
  DWORD code = 0;
  ::GetExitCodeProcess(running_->process.hProcess, &code);
  return static_cast<int>(code);
}
