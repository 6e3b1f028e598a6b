#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"
#include "platform/SingleInstance.h"

namespace platform {

// A lock on a file in the user's private runtime folder. The kernel drops the lock with the
// last descriptor, so a killed holder frees it; the descriptor closes on exec, so programs
// started from here do not keep it. The folder is the same whatever $TMPDIR says.
SingleInstanceGuard::SingleInstanceGuard(std::string_view name) {
  problem_ = GuardNameProblem(name);
  if (!problem_.empty()) return;
  Result<std::filesystem::path> folder = PrivateRuntimeFolder();
  if (!folder) {
    problem_ = folder.Reason();
    return;
  }
  std::filesystem::path path = *folder / (std::string(name) + ".lock");
  handle_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (handle_ < 0) {
    int errnum = errno;
    EntryCheck check = CheckOwnEntry(path, EntryKind::File);
    problem_ = check != EntryCheck::Own && check != EntryCheck::Missing
                   ? DistrustText(path, check)
                   : u"\"" + PathText(path) + u"\" を開けません。" + SystemErrorText(errnum);
    return;
  }
  // Only a regular file of the user's own is locked: one that another user had put there could
  // be held by them for ever.
  struct stat info {};
  if (::fstat(handle_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
    problem_ = DistrustText(path, S_ISREG(info.st_mode) ? EntryCheck::OtherOwner : EntryCheck::NotAFile);
    ::close(handle_);
    handle_ = -1;
    return;
  }
  int result;
  do {
    result = ::flock(handle_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = GuardState::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? GuardState::HeldElsewhere : GuardState::NotCreated;
  if (state_ == GuardState::NotCreated)
    problem_ = u"\"" + PathText(path) + u"\" をロックできません。" + SystemErrorText(errno);
  ::close(handle_);
  handle_ = -1;
}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (handle_ >= 0) ::close(handle_);
}

}  // namespace platform
