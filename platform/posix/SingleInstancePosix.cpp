#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"
#include "platform/SingleInstance.h"

namespace platform {

// A lock on a file in the user's private runtime folder. The kernel drops the lock with the
// last descriptor, so a killed holder frees it; the descriptor closes on exec, so programs
// started from here do not keep it. The folder is the same whatever $TMPDIR says.
Result<SingleInstanceGuard> SingleInstanceGuard::Take(std::string_view name) {
  if (std::u16string problem = GuardNameProblem(name); !problem.empty()) return Failure{std::move(problem)};
  Result<std::filesystem::path> folder = PrivateRuntimeFolder();
  if (!folder) return folder.Why();
  std::filesystem::path path = *folder / (std::string(name) + ".lock");
  int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (handle < 0) {
    int errnum = errno;
    EntryCheck check = CheckOwnEntry(path, EntryKind::File);
    return Failure{check != EntryCheck::Own && check != EntryCheck::Missing
                       ? DistrustText(path, check)
                       : u"\"" + PathText(path) + u"\" を開けません。" + SystemErrorText(errnum)};
  }
  SingleInstanceGuard guard(handle);
  // Only a regular file of the user's own is locked: one that another user had put there could
  // be held by them for ever.
  struct stat info {};
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid())
    return Failure{DistrustText(path, S_ISREG(info.st_mode) ? EntryCheck::OtherOwner : EntryCheck::NotAFile)};
  int result;
  do {
    result = ::flock(handle, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return guard;
  if (errno == EWOULDBLOCK) return Failure{kGuardHeldElsewhere};
  return Failure{u"\"" + PathText(path) + u"\" をロックできません。" + SystemErrorText(errno)};
}

void SingleInstanceGuard::Release() {
  if (handle_ >= 0) ::close(std::exchange(handle_, -1));
}

}  // namespace platform
