/*
 * Moving hands over the one handle and leaves the source at kNone, so that a lock is let go once.
 */
#include "FileLock.h"

#include <utility>

namespace platform {

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  // Without this test, moving a lock onto itself would let it go.
  if (this != &other) {
    Unlock();
    handle_ = std::exchange(other.handle_, kNone);
  }
  return *this;
}

FileLock::~FileLock() { Unlock(); }

}  // namespace platform
