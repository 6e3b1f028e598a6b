#include "Win32Windows.h"

#include <windows.h>

#include <string>

namespace platform {

WindowHandle Win32Windows::Find(std::u16string_view title) {
  std::u16string text(title);
  HWND window = ::FindWindowW(nullptr, reinterpret_cast<const wchar_t*>(text.c_str()));
  return window && ::IsWindowVisible(window) ? reinterpret_cast<WindowHandle>(window) : kNoWindow;
}

void Win32Windows::BringToFront(WindowHandle window) { BringWindowToFront(window); }

void BringWindowToFront(WindowHandle window) {
  HWND target = reinterpret_cast<HWND>(window);
  DWORD foregroundThread = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
  DWORD ownThread = ::GetCurrentThreadId();
  bool attached =
      foregroundThread != 0 && foregroundThread != ownThread && ::AttachThreadInput(ownThread, foregroundThread, TRUE);
  if (::IsIconic(target)) ::ShowWindow(target, SW_RESTORE);
  ::SetForegroundWindow(target);
  if (attached) ::AttachThreadInput(ownThread, foregroundThread, FALSE);
}

}  // namespace platform
