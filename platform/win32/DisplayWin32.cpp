/*
 * Tells whether the process can show windows, from its window station's visible flag; a failed
 * query counts as no.
 */
#include <windows.h>

#include "platform/Display.h"

namespace platform {

bool HasDisplay() {
  USEROBJECTFLAGS flags{};
  HWINSTA station = ::GetProcessWindowStation();
  if (!station || !::GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) return false;
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace platform
