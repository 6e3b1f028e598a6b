// guard_holder: takes the "Kelmora" guard as the program does, says how that went by its exit
// code (0 held, 1 refused) when it could not hold it, and otherwise keeps it until killed,
// having first signalled the named event given as its argument.
#include <windows.h>

#include <string>

#include "platform/SingleInstance.h"

int wmain(int argc, wchar_t** argv) {
  platform::SingleInstanceGuard guard("Kelmora");
  if (guard.State() != platform::GuardState::Held) return 1;
  if (argc > 1) {
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (ready) ::SetEvent(ready);
  }
  ::Sleep(INFINITE);
  return 0;
}
