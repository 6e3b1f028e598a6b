#include <cstdlib>
#include <new>

#include "platform/FileBytes.h"

namespace platform {

// Large pages on Windows need a privilege that users do not have: the heap's pages serve.
char* FileBytes::Allocate(std::size_t capacity) {
  void* block = std::malloc(capacity == 0 ? 1 : capacity);
  if (!block) throw std::bad_alloc();
  return static_cast<char*>(block);
}

void FileBytes::Release::operator()(char* block) const { std::free(block); }

}  // namespace platform
