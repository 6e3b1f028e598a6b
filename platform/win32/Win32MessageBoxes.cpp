/*
 * Turns a request into MessageBoxW style flags and the pressed button back into a MessageAnswer.
 */
#include "Win32MessageBoxes.h"

#include <windows.h>

namespace platform {

MessageAnswer Win32MessageBoxes::Show(const MessageBoxRequest& request) {
  // The second button, No, is the default, so pressing Enter at once does not confirm.
  UINT style = request.buttons == MessageButtons::YesNo ? MB_YESNO | MB_DEFBUTTON2 : MB_OK;
  switch (request.icon) {
    case MessageIcon::Error:
      style |= MB_ICONERROR;
      break;
    case MessageIcon::Warning:
      style |= MB_ICONWARNING;
      break;
    case MessageIcon::Information:
      style |= MB_ICONINFORMATION;
      break;
  }
  if (request.topmost) style |= MB_TOPMOST;
  int chosen =
      ::MessageBoxW(reinterpret_cast<HWND>(request.owner), reinterpret_cast<const wchar_t*>(request.text.c_str()),
                    reinterpret_cast<const wchar_t*>(request.caption.c_str()), style);
  if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // Anything but IDYES counts as No, including the 0 that MessageBoxW returns when it fails.
  return chosen == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
}

}  // namespace platform
