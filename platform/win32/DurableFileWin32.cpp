/*
 * Writes bytes through to the disk and renames files over existing ones, reporting system errors
 * as errno values.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "HandleWin32.h"
#include "platform/DurableFile.h"

namespace platform {

Result<> WriteDurably(const std::filesystem::path& path, std::string_view bytes) {
  // c_str() ends at the first NUL, so such a path would name a different file.
  if (path.native().find(L'\0') != std::wstring::npos) return Failure{EINVAL};
  Handle file(
      ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return Failure{ErrnoFromSystemError(::GetLastError())};
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    // WriteFile counts in a DWORD: 2.5 GiB goes out as 1, 1 and 0.5 GiB if each call writes its
    // whole chunk.
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30)), put = 0;
    if (!::WriteFile(file.Get(), bytes.data() + done, chunk, &put, nullptr))
      error = ErrnoFromSystemError(::GetLastError());
    else
      done += put;
  }
  if (error == 0 && !::FlushFileBuffers(file.Get())) error = ErrnoFromSystemError(::GetLastError());
  if (error == 0) return Done{};
  // The partial file is deleted through the open handle, hence the DELETE access above; it goes
  // once the handle closes.
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
  return Failure{error};
}

Result<> RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from.native().find(L'\0') != std::wstring::npos || to.native().find(L'\0') != std::wstring::npos)
    return Failure{EINVAL};
  // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of becoming a copy.
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return Failure{ErrnoFromSystemError(::GetLastError())};
  return Done{};
}

}  // namespace platform
