#include <windows.h>

#include <string>

#include "HandleWin32.h"
#include "platform/Process.h"

namespace platform {
namespace {

// CreateProcessW runs exactly the program file named, with no search along PATH and no file
// associations: a path that names a document or a folder is refused, not opened. Returns the
// process's handle (the thread's is closed at once).
Result<Handle> Launch(const std::filesystem::path& program) {
  const std::wstring& file = program.native();
  if (file.empty()) return Failure{ENOENT};
  if (file.find(L'\0') != std::wstring::npos) return Failure{EINVAL};
  std::wstring commandLine = L"\"" + file + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
    return Failure{ErrnoFromSystemError(::GetLastError())};
  ::CloseHandle(process.hThread);
  return Handle(process.hProcess);
}

// The process handle is kept while the caller watches: it is signalled once the program has
// ended, and it keeps the process's identity from being reused until it is closed.
class WatchedProgram : public StartedProgram {
 public:
  explicit WatchedProgram(Handle process) : process_(std::move(process)) {}
  bool HasEnded() override { return ::WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }

 private:
  Handle process_;
};

class SystemStarter : public ProgramStarter {
 public:
  Result<> Start(const std::filesystem::path& program) override {
    Result<Handle> process = Launch(program);
    if (!process) return process.Why();
    return Done{};
  }

  Result<std::unique_ptr<StartedProgram>> StartWatched(const std::filesystem::path& program) override {
    Result<Handle> process = Launch(program);
    if (!process) return process.Why();
    return std::unique_ptr<StartedProgram>(std::make_unique<WatchedProgram>(std::move(*process)));
  }
};

}  // namespace

ProgramStarter& SystemProgramStarter() {
  static SystemStarter starter;
  return starter;
}

}  // namespace platform
