#include <windows.h>

#include <string>

#include "Process.h"

namespace platform {
namespace {

// CreateProcessW runs exactly the program file named, with no search along PATH and no file
// associations: a path that names a document or a folder is refused, not opened. The handles
// are closed at once; the program runs on by itself.
class SystemStarter : public ProgramStarter {
 public:
  bool Start(const std::filesystem::path& program) override {
    const std::wstring& file = program.native();
    if (file.empty() || file.find(L'\0') != std::wstring::npos) return false;
    std::wstring commandLine = L"\"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
      return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
  }
};

}  // namespace

ProgramStarter& SystemProgramStarter() {
  static SystemStarter starter;
  return starter;
}

}  // namespace platform
