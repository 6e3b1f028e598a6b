// Who owns a file or folder on Windows and who else may change it, and the access list of a
// folder that only the user may enter: what the owner and the mode bits say on POSIX systems.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

// The security identifier of the user the process runs as, as text ("S-1-5-21-..."); empty when
// it cannot be read.
std::string UserSidText();

// True when the file or folder belongs to the user the process runs as.
bool IsOwnedByUser(HANDLE item);

// True when its access list lets anyone but the user, the system and the administrators create,
// change or delete anything in it, or when it has no access list at all, which lets everyone.
// Read access is not counted: what others could plant or change is what the callers guard
// against, and Wine shows every Unix folder of mode 0755 as one that everyone may read.
bool IsChangeableByOthers(HANDLE item);

// Full access for the user, the system and the administrators, none for anyone else, nothing
// inherited from the parent; for a new folder. Free it with LocalFree; nullptr when the user's
// identity cannot be read.
PSECURITY_DESCRIPTOR NewPrivateSecurity();

}  // namespace platform
