/*
 * Grow allocates a second block, copies only the bytes held and moves it over this one, so
 * pointers taken from Data() before a real growth dangle.
 */
#include "FileBytes.h"

#include <cassert>
#include <cstring>

namespace platform {

FileBytes::FileBytes(std::size_t capacity) : block_(Allocate(capacity)), capacity_(capacity) {}

void FileBytes::SetSize(std::size_t size) {
  assert(size <= capacity_);
  size_ = size;
}

void FileBytes::Grow(std::size_t capacity) {
  if (capacity <= capacity_) return;
  FileBytes larger(capacity);
  // An empty object may have a null block, which memcpy must not be given even for zero bytes.
  if (size_ != 0) std::memcpy(larger.Data(), Data(), size_);
  larger.size_ = size_;
  *this = std::move(larger);
}

}  // namespace platform
