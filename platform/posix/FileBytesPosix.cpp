#include <sys/mman.h>

#include <cstdlib>
#include <new>

#include "platform/FileBytes.h"

namespace platform {
namespace {

// The size of a large page on x86-64 and ARM64, and the block size from which one pays: below
// it, a block takes small pages from the heap like any other.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

char* FileBytes::Allocate(std::size_t capacity) {
  void* block = nullptr;
  if (capacity < kLargePage) {
    block = std::malloc(capacity == 0 ? 1 : capacity);
  } else {
    // Whole large pages, aligned to one, so that the kernel can give them.
    const std::size_t rounded = (capacity + kLargePage - 1) / kLargePage * kLargePage;
    block = std::aligned_alloc(kLargePage, rounded);
#ifdef MADV_HUGEPAGE
    // Only a request: where large pages are off or none is free, small ones come as before.
    if (block) ::madvise(block, rounded, MADV_HUGEPAGE);
#endif
  }
  if (!block) throw std::bad_alloc();
  return static_cast<char*>(block);
}

void FileBytes::Release::operator()(char* block) const { std::free(block); }

}  // namespace platform
