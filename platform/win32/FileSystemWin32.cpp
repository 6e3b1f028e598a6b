#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "HandleWin32.h"
#include "UserWin32.h"
#include "platform/FileSystem.h"

namespace platform {
namespace {

bool HasNul(const std::filesystem::path& path) { return path.native().find(L'\0') != std::wstring::npos; }

bool IsReparsePoint(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// A file opened as itself: a link or junction at the path is opened, not what it points at.
Handle OpenItself(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  return Handle(::CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// Removes the open file by its handle, so that nothing another process put at the path since is hit.
void DeleteByHandle(const Handle& file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

// Deletes what is at the path. A link or junction is removed itself, never followed: only
// folders that are plainly folders are entered.
bool DeleteItem(const std::wstring& path) {
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    ::SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ::DeleteFileW(path.c_str()) != 0;
  if (!IsReparsePoint(attributes)) {
    WIN32_FIND_DATAW entry;
    HANDLE search =
        ::FindFirstFileExW((path + L"\\*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") DeleteItem(path + L"\\" + name);
      } while (::FindNextFileW(search, &entry));
      ::FindClose(search);
    }
  }
  return ::RemoveDirectoryW(path.c_str()) != 0;
}

// A folder, or a link or junction to one, cannot be opened as a file. That is asked only once
// opening has failed, so that opening a file costs no second look-up of its path. Returns the
// folder's attributes, or 0 when no folder is at the path.
DWORD FolderAttributes(const std::filesystem::path& path) {
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? attributes : 0;
}

}  // namespace

int ErrnoFromSystemError(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:  // a missing folder on the way, as POSIX reports it
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    default:
      return EIO;
  }
}

const char16_t kProgramSuffix[] = u".exe";
const bool kFileWritesPayOnAThread = true;

std::u16string PathText(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

std::filesystem::path PathFromText(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

bool QueryFileFacts(HANDLE file, FileFacts& facts) {
  FILE_ATTRIBUTE_TAG_INFO tag;
  FILE_STANDARD_INFO standard;
  if (!::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
      !::GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard))
    return false;
  facts = {tag.FileAttributes, standard.NumberOfLinks, standard.EndOfFile.QuadPart};
  return true;
}

Result<FileBytes> ReadToEnd(const Handle& file) {
  // Only a file on a disk: a pipe or a device could block or never end.
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return Failure{kNotARegularFile};
  FileFacts facts;
  if (!QueryFileFacts(file.Get(), facts)) return Failure{ErrnoFromSystemError(::GetLastError())};
  if (facts.attributes & FILE_ATTRIBUTE_DIRECTORY) return Failure{EISDIR};
  FileBytes content(static_cast<std::size_t>(facts.size) + 1);
  for (;;) {
    if (content.Size() == content.Capacity()) content.Grow(2 * content.Capacity());  // the file grew
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.Capacity() - content.Size(), 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(file.Get(), content.Data() + content.Size(), chunk, &got, nullptr))
      return Failure{ErrnoFromSystemError(::GetLastError())};
    if (got == 0) break;
    content.SetSize(content.Size() + got);
  }
  return content;
}

Result<FileBytes> ReadWholeFileBytes(const std::filesystem::path& path) {
  if (HasNul(path)) return Failure{EINVAL};
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.Valid()) {
    int error = ErrnoFromSystemError(::GetLastError());
    return Failure{FolderAttributes(path) ? EISDIR : error};
  }
  return ReadToEnd(file);
}

// The file is opened as itself; a link, a junction, a folder or a file with a second name (a
// hard link) at the path is refused, so that nothing is written anywhere but in this one file.
// It is truncated only once it is known to be such a file.
Result<> WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  if (HasNul(path)) return Failure{EINVAL};
  Handle file = OpenItself(path, GENERIC_WRITE | DELETE, OPEN_ALWAYS);
  if (!file.Valid()) {
    int error = ErrnoFromSystemError(::GetLastError());
    if (DWORD folder = FolderAttributes(path)) error = IsReparsePoint(folder) ? kLinkNotFollowed : EISDIR;
    return Failure{error};
  }
  FileFacts facts;
  if (!QueryFileFacts(file.Get(), facts)) return Failure{EIO};
  if (IsReparsePoint(facts.attributes)) return Failure{kLinkNotFollowed};
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return Failure{kNotARegularFile};
  if (facts.links != 1) return Failure{kLinkNotFollowed};
  // A new file is empty already: truncating it would be a call to the system for nothing.
  int error = facts.size == 0 || ::SetEndOfFile(file.Get()) ? 0 : ErrnoFromSystemError(::GetLastError());
  for (std::size_t written = 0; written < bytes.size() && error == 0;) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
    DWORD put = 0;
    if (!::WriteFile(file.Get(), bytes.data() + written, chunk, &put, nullptr))
      error = ErrnoFromSystemError(::GetLastError());
    else
      written += put;
  }
  if (error == 0) return Done{};
  DeleteByHandle(file);
  return Failure{error, FailedStep::Write};
}

Result<> CreateFolder(const std::filesystem::path& path) {
  if (HasNul(path)) return Failure{EINVAL};
  if (!::CreateDirectoryW(path.c_str(), nullptr)) return Failure{ErrnoFromSystemError(::GetLastError())};
  return Done{};
}

Result<> CreatePrivateFolder(const std::filesystem::path& path) {
  if (HasNul(path)) return Failure{EINVAL};
  SECURITY_ATTRIBUTES attributes{sizeof attributes, NewPrivateSecurity(), FALSE};
  if (!attributes.lpSecurityDescriptor) return Failure{EIO};  // the user's identity could not be read
  bool made = ::CreateDirectoryW(path.c_str(), &attributes) != 0;
  DWORD error = ::GetLastError();
  ::LocalFree(attributes.lpSecurityDescriptor);
  if (!made) return Failure{ErrnoFromSystemError(error)};
  return Done{};
}

Result<> DeleteFolderTree(const std::filesystem::path& path) {
  if (HasNul(path) || path.empty()) return Failure{EINVAL};
  std::wstring text = path.native();
  while (text.size() > 1 && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
  DeleteItem(text);
  if (::GetFileAttributesW(text.c_str()) != INVALID_FILE_ATTRIBUTES) return Failure{ENOTEMPTY};
  if (DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) return Failure{ErrnoFromSystemError(error)};
  return Done{};
}

// What the path names once links are followed, so that a link to a folder counts only when
// its target can be opened.
bool IsFolder(const std::filesystem::path& path) {
  if (HasNul(path) || path.empty()) return false;
  Handle item(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  FileFacts facts;
  return item.Valid() && QueryFileFacts(item.Get(), facts) && (facts.attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Result<> SetCurrentFolder(const std::filesystem::path& path) {
  if (HasNul(path) || path.empty()) return Failure{EINVAL};
  if (!::SetCurrentDirectoryW(path.c_str())) return Failure{ErrnoFromSystemError(::GetLastError())};
  return Done{};
}

// GetTempPathW: %TMP%, %TEMP%, %USERPROFILE% or the Windows folder, with its trailing backslash.
// The user's own temporary folder under the profile can be entered by that user only.
Result<std::filesystem::path> TempFolderPath() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0) return Failure{ErrnoFromSystemError(::GetLastError())};
  if (length > 259) return Failure{ENAMETOOLONG};
  return std::filesystem::path(std::wstring(buffer, length));
}

std::filesystem::path ProgramFileName() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Up to the last backslash or slash, kept where it ends a root ("C:\x" -> "C:\", "\x" -> "\").
std::filesystem::path ExtractFileDir(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  std::size_t last = text.find_last_of(L"\\/");
  if (last == std::wstring::npos) return {};
  auto isRootEnd = [&](std::size_t i) {
    return i == 0 || text[i - 1] == L'\\' || text[i - 1] == L'/' || text[i - 1] == L':';
  };
  return std::filesystem::path(text.substr(0, isRootEnd(last) ? last + 1 : last));
}

}  // namespace platform
