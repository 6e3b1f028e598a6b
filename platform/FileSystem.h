// Files and folders by ANSI path. The path is converted to the file system's encoding (UTF-8)
// here, at the last moment; a path that holds a NUL byte names no file (EINVAL).
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr char kPathDelimiter = '/';

// The path in the file system's own encoding.
std::string NativePath(std::string_view ansiPath);

// Reads the whole file into bytes. Returns 0, or the errno of the failure; bytes is then untouched.
int ReadWholeFile(std::string_view ansiPath, std::string& bytes);

enum class WriteFailure { None, Create, Write };
struct WriteResult {
  WriteFailure failure = WriteFailure::None;
  int errnum = 0;
};
// Creates or truncates the file and writes all bytes. A file whose bytes could not all be
// written is removed, so that no short file is left behind.
WriteResult WriteWholeFile(std::string_view ansiPath, std::string_view bytes);

// Creates one folder level. Returns false if it could not (it may exist already).
bool CreateFolder(std::string_view ansiPath);

// Deletes the folder with everything in it. A link is removed itself: nothing it points at is
// touched. Returns true when nothing is left at the path; callers may ignore it.
bool DeleteFolderTree(std::string_view ansiPath);

// True for an existing folder, or a link to one; a file of that name does not count.
bool IsFolder(std::string_view ansiPath);

// Makes the folder the process's current folder; false if it could not.
bool SetCurrentFolder(std::string_view ansiPath);

// The user's temporary folder, ending with a delimiter: $XDG_RUNTIME_DIR where set, since only
// its user can enter it, else $TMPDIR, else /tmp. "" when that path is longer than 259 bytes,
// the most that the handshake paths are built for.
std::string TempFolderPath();

// The full path of the running program, as ANSI text.
std::string ProgramFileName();

// The folder part of a path: up to its last delimiter, that delimiter left out unless it is the
// first character or follows another delimiter ("/usr/bin/x" -> "/usr/bin", "/x" -> "/").
// A path without a delimiter gives "".
std::string ExtractFileDir(std::string_view path);

}  // namespace platform
