#include <windows.h>

#include <string>
#include <utility>

#include "HandleWin32.h"
#include "platform/Exceptions.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"

namespace platform {

// The named mutex of the user's session: the system frees it when its last handle closes,
// which the end of the process does however it ends. Initial ownership is requested, as the
// first instance holds the guard for its whole run.
Result<SingleInstanceGuard> SingleInstanceGuard::Take(std::string_view name) {
  if (std::u16string problem = GuardNameProblem(name); !problem.empty()) return Failure{std::move(problem)};
  std::u16string wideName = Utf8ToUnicode(name);
  HANDLE mutex = ::CreateMutexW(nullptr, TRUE, reinterpret_cast<const wchar_t*>(wideName.c_str()));
  if (!mutex)
    return Failure{u"ミューテックス \"" + wideName + u"\" を作成できません。" +
                   SystemErrorText(ErrnoFromSystemError(::GetLastError()))};
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return Failure{kGuardHeldElsewhere};
  }
  return SingleInstanceGuard(reinterpret_cast<std::intptr_t>(mutex));
}

void SingleInstanceGuard::Release() {
  if (handle_ == -1) return;
  HANDLE mutex = reinterpret_cast<HANDLE>(std::exchange(handle_, -1));
  ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
}

}  // namespace platform
