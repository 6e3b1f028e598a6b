// An open Win32 file handle, closed when its owner goes.
#pragma once

#include <windows.h>

#include <string>

#include "platform/FileBytes.h"
#include "platform/Result.h"

namespace platform {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (Valid()) ::CloseHandle(handle_);
  }
  HANDLE Get() const { return handle_; }
  // Gives up the handle, which the caller then closes.
  HANDLE Release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

 private:
  HANDLE handle_;
};

// The bytes from the file's position to its end: EISDIR for a folder, kNotARegularFile for
// anything that is not a file on a disk, a pipe or a device.
Result<FileBytes> ReadToEnd(const Handle& file);

// What an open file is. GetFileInformationByHandle would tell the same and also the volume's
// serial number, a query of the volume that under Wine costs about a millisecond, for each of
// the 47 prefecture files written at every start; these two queries read the file's own record.
struct FileFacts {
  DWORD attributes = 0;  // FILE_ATTRIBUTE_*
  DWORD links = 0;       // how many names (hard links) the file has
  LONGLONG size = 0;
};
[[nodiscard]] bool QueryFileFacts(HANDLE file, FileFacts& facts);

// The errno that stands for a system error code in the reports.
int ErrnoFromSystemError(unsigned long error);

}  // namespace platform
