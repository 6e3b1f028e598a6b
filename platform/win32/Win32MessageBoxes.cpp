#include "Win32MessageBoxes.h"

#include <windows.h>

namespace platform {

void Win32MessageBoxes::Show(const MessageBoxRequest& request) {
  UINT style = MB_OK | (request.icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
  if (request.topmost) style |= MB_TOPMOST;
  ::MessageBoxW(reinterpret_cast<HWND>(request.owner), reinterpret_cast<const wchar_t*>(request.text.c_str()),
                reinterpret_cast<const wchar_t*>(request.caption.c_str()), style);
}

}  // namespace platform
