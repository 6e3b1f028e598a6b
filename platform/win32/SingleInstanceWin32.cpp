#include <windows.h>

#include <string>

#include "HandleWin32.h"
#include "platform/Exceptions.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"

namespace platform {

// The named mutex of the user's session: the system frees it when its last handle closes,
// which the end of the process does however it ends. Initial ownership is requested, as the
// first instance holds the guard for its whole run.
SingleInstanceGuard::SingleInstanceGuard(std::string_view name) {
  problem_ = GuardNameProblem(name);
  if (!problem_.empty()) return;
  std::u16string wideName = Utf8ToUnicode(name);
  HANDLE mutex = ::CreateMutexW(nullptr, TRUE, reinterpret_cast<const wchar_t*>(wideName.c_str()));
  if (!mutex) {
    problem_ = u"ミューテックス \"" + wideName + u"\" を作成できません。" +
               SystemErrorText(ErrnoFromSystemError(::GetLastError()));
    return;
  }
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    state_ = GuardState::HeldElsewhere;
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(mutex);
  state_ = GuardState::Held;
}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (handle_ == -1) return;
  HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
  ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
}

}  // namespace platform
