// The user's private runtime folder: where the single-instance guard and the update handshake
// live. Only the user can create anything in it, so another user can plant no lock file, link
// or folder there; what is found in it is still checked before it is trusted.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace platform {

// What an entry found where it should be the user's own turned out to be.
enum class EntryCheck {
  Own,           // a real entry of the kind asked for, belonging to the user
  Missing,       // nothing at the path
  Link,          // a symbolic link, whatever it points at
  NotAFolder,    // something else where a folder was asked for
  NotAFile,      // something else where a regular file was asked for
  OtherOwner,    // belongs to another user
  OpenToOthers,  // a private folder that others may enter (Linux) or change (Windows: see CheckOwnEntry)
  Unreachable,   // its state cannot be read (a folder on the way that the user may not enter)
};

enum class EntryKind { File, Folder, PrivateFolder };

// Checks what is at path, without following a link or junction. A private folder is one that
// nobody else may enter on Linux (mode 0700); on Windows one whose access list lets nobody but
// the user, the system and the administrators create, change or delete anything in it. Others'
// read access is not counted there: planting is what the runtime folder must be safe from, and
// Wine shows every Unix folder of mode 0755 as readable by everyone.
[[nodiscard]] EntryCheck CheckOwnEntry(const std::filesystem::path& path, EntryKind kind);

// Why an entry is not trusted, as a sentence in the users' language naming it:
// "\"/tmp/x\" はシンボリック リンクです。". Empty for EntryCheck::Own.
std::u16string DistrustText(const std::filesystem::path& path, EntryCheck check);

// The session's own folder when it is an absolute path to a private folder of the user (a real
// folder, not a link): $XDG_RUNTIME_DIR on Linux, the user's temporary folder (GetTempPathW) on
// Windows. Else the user's own folder in the shared temporary folder (/tmp on Linux, that same
// temporary folder on Windows), created private when missing and used only when it is a private
// folder of the user. On Linux $TMPDIR plays no part, so that two starts with different temporary
// folders still find the same guard. A failure says why, one sentence a line, for the user.
Result<std::filesystem::path> PrivateRuntimeFolder();

// The same with the session's folder (empty: none) and the shared folder given, for tests.
Result<std::filesystem::path> FindRuntimeFolder(const std::filesystem::path& session,
                                                const std::filesystem::path& shared);

// The name of the user's own folder in the shared one: kelmora-<uid> on Linux, kelmora-<the
// user's security identifier> on Windows; fails (EIO) when the user's identity cannot be read.
Result<std::string> UserRuntimeFolderName();

// The handshake folder in the private runtime folder; fails as PrivateRuntimeFolder when there
// is none.
Result<std::filesystem::path> HandshakeFolderPath();

}  // namespace platform
