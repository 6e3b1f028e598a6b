#include "Win32Windows.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

std::wstring Title(HWND window) {
  std::wstring title(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  title.resize(static_cast<std::size_t>(::GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
  return title;
}

}  // namespace

// FindWindowW matches a title in any case and finds hidden windows too: the search goes on past
// those, from each window that FindWindowExW gives to the next.
WindowHandle Win32Windows::Find(std::u16string_view title) {
  std::wstring wanted(title.begin(), title.end());
  for (HWND window = ::FindWindowExW(nullptr, nullptr, nullptr, wanted.c_str()); window;
       window = ::FindWindowExW(nullptr, window, nullptr, wanted.c_str()))
    if (::IsWindowVisible(window) && Title(window) == wanted) return reinterpret_cast<WindowHandle>(window);
  return kNoWindow;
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

std::unique_ptr<TopLevelWindows> OpenTopLevelWindows() { return std::make_unique<Win32Windows>(); }

}  // namespace platform
