#include <windows.h>

#include <string>

#include "CommandLineWin32.h"
#include "HandleWin32.h"
#include "platform/RunInPlace.h"

namespace platform {

Failure RunInPlace(const std::filesystem::path& program, const std::vector<std::filesystem::path>& arguments) {
  std::wstring commandLine = QuotedArgument(program.native());
  for (const std::filesystem::path& argument : arguments) commandLine += L" " + QuotedArgument(argument.native());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  // The program ends with this process, as an exec'd one would; what it starts in turn (the
  // launcher, Kelmora) breaks away and runs on.
  Handle job(::CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK;
  if (job.Valid()) ::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &started))
    return Failure{ErrnoFromSystemError(::GetLastError())};
  Handle process(started.hProcess), thread(started.hThread);
  // A job that cannot be had (an older system, or a job of the caller's that forbids another)
  // leaves the program to run on alone, as before.
  if (job.Valid()) ::AssignProcessToJobObject(job.Get(), process.Get());
  ::ResumeThread(thread.Get());
  ::WaitForSingleObject(process.Get(), INFINITE);
  DWORD code = 1;
  ::GetExitCodeProcess(process.Get(), &code);
  ::ExitProcess(code);
}

}  // namespace platform
