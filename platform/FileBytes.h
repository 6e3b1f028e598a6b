// The bytes of a file read whole, in memory that is not cleared first: the national file (12 MB)
// is read at every start, and clearing its memory only to overwrite it cost about as much as
// the read. Where the system gives large pages on request (Linux), a block of megabytes asks for
// them: every small page of new memory costs a page fault, and 12 MB are three thousand.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {

class FileBytes {
 public:
  FileBytes() = default;
  // Room for capacity bytes whose values are not yet set; none of them held.
  explicit FileBytes(std::size_t capacity);

  char* Data() { return block_.get(); }
  const char* Data() const { return block_.get(); }
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  bool Empty() const { return size_ == 0; }
  std::string_view View() const { return {block_.get(), size_}; }

  // The first size bytes are set; size is at most Capacity().
  void SetSize(std::size_t size);
  // More room, the bytes held kept.
  void Grow(std::size_t capacity);

 private:
  // Each back end allocates as its system does best; Release frees what Allocate gave.
  static char* Allocate(std::size_t capacity);
  struct Release {
    void operator()(char* block) const;
  };
  std::unique_ptr<char, Release> block_;
  std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace platform
