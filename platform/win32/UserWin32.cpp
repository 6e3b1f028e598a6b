/*
 * Compares the owner and the access list of an open file or folder with the user named in the
 * process token, and builds the access list for a new private folder. Each check reads the token
 * again through ProcessUser, and Sid points into the buffer that returns, so the buffer must
 * outlive the use of the identifier. A failed read counts against the item: IsOwnedByUser then
 * answers false and IsChangeableByOthers true.
 */
#include "UserWin32.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>

namespace platform {
namespace {

// The TOKEN_USER of the process, which holds the user's security identifier.
std::unique_ptr<char[]> ProcessUser() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  // The call above only asks for the size. If it leaves 0, the buffer still gets one byte, and the
  // test of size below leads to nullptr.
  auto buffer = std::make_unique<char[]>(size ? size : 1);
  bool ok = size && ::GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  ::CloseHandle(token);
  return ok ? std::move(buffer) : nullptr;
}

// Reads through the pointer without a test, so callers rule out a null user first.
PSID Sid(const std::unique_ptr<char[]>& user) { return reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid; }

bool IsTrusted(PSID sid, PSID user) {
  return ::EqualSid(sid, user) || ::IsWellKnownSid(sid, WinLocalSystemSid) ||
         ::IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

constexpr ACCESS_MASK kChanges = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD |
                                 FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE |
                                 GENERIC_ALL | MAXIMUM_ALLOWED;

}  // namespace

std::string UserSidText() {
  auto user = ProcessUser();
  LPSTR text = nullptr;
  if (!user || !::ConvertSidToStringSidA(Sid(user), &text)) return {};
  std::string sid = text;
  ::LocalFree(text);
  return sid;
}

bool IsOwnedByUser(HANDLE item) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(item, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
    return false;
  auto user = ProcessUser();
  // The owner points into the descriptor, which may therefore be freed only after this comparison.
  bool own = user && owner && ::EqualSid(owner, Sid(user));
  ::LocalFree(descriptor);
  return own;
}

bool IsChangeableByOthers(HANDLE item) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(item, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                        &descriptor) != ERROR_SUCCESS)
    return true;
  auto user = ProcessUser();
  // A null list grants everyone everything, while a list with no entries grants nothing and ends
  // as false. An unknown user skips the loop, so Sid never gets null.
  bool open = !user || !dacl;
  for (DWORD i = 0; !open && i < dacl->AceCount; ++i) {
    ACE_HEADER* ace = nullptr;
    if (!::GetAce(dacl, i, reinterpret_cast<void**>(&ace))) {
      open = true;
    } else if (ace->AceFlags & INHERIT_ONLY_ACE || ace->AceType == ACCESS_DENIED_ACE_TYPE) {
      continue;  // grants nothing on this item
    } else if (ace->AceType == ACCESS_ALLOWED_ACE_TYPE) {
      auto* allowed = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace);
      // The identifier is stored inside the entry, starting at SidStart. An entry giving Everyone
      // FILE_GENERIC_READ (0x120089) shares no bit with kChanges and passes; FILE_GENERIC_WRITE
      // (0x120116) shares 0x116 and ends the loop with true.
      open = (allowed->Mask & kChanges) && !IsTrusted(&allowed->SidStart, Sid(user));
    } else {
      open = true;  // a kind of grant not read here: counted as one to anyone
    }
  }
  ::LocalFree(descriptor);
  return open;
}

PSECURITY_DESCRIPTOR NewPrivateSecurity() {
  std::string sid = UserSidText();
  if (sid.empty()) return nullptr;
  // P: protected, nothing inherited; OICI: the folder's files and folders get the same.
  std::string text = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + sid + ")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return nullptr;
  return descriptor;
}

}  // namespace platform
