// The error classes of the program's reports. The line list (platform/text/) raises the file
// errors and EStringListError, the store raises the file errors of its prefecture files, and the
// launcher an Exception for a path file it refuses. Each has the class name that the fatal
// exception report shows and a message, in decoded text, that names the file or the index.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Exception : public std::exception {
 public:
  explicit Exception(std::u16string message);
  virtual std::u16string_view ClassName() const { return u"Exception"; }
  const std::u16string& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  std::string utf8_;
};

// A file that cannot be opened for reading.
class EFOpenError : public Exception {
 public:
  EFOpenError(const std::filesystem::path& path, int errnum);
  std::u16string_view ClassName() const override { return u"EFOpenError"; }
};

// A file that cannot be created or truncated for writing.
class EFCreateError : public Exception {
 public:
  EFCreateError(const std::filesystem::path& path, int errnum);
  std::u16string_view ClassName() const override { return u"EFCreateError"; }
};

// A file that was created but whose bytes could not all be written (a full disk, a size limit).
class EWriteError : public Exception {
 public:
  EWriteError(const std::filesystem::path& path, int errnum);
  std::u16string_view ClassName() const override { return u"EWriteError"; }
};

// A line list asked for an index that it does not have.
class EStringListError : public Exception {
 public:
  EStringListError(int index, int count);
  std::u16string_view ClassName() const override { return u"EStringListError"; }
};

// The system's description of an errno value or of one of the file layer's own error numbers,
// in Japanese for the errors a file operation meets, as the program's users read them.
std::u16string SystemErrorText(int errnum);

}  // namespace platform
