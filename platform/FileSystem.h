// Files and folders by native path: UTF-8 bytes on Linux, UTF-16 on Windows, kept as they are
// from where they come (the program's own file, the environment, the command line) to the
// system call. Only a name that comes from the data is converted, from ANSI (PathFromAnsi in
// platform/text/AnsiPath.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileBytes.h"
#include "platform/Result.h"

namespace platform {

// The folder separator of this system's paths, and what ends a program file's name here:
// nothing on Linux, ".exe" on Windows.
inline constexpr char kPathDelimiter = static_cast<char>(std::filesystem::path::preferred_separator);
extern const char16_t kProgramSuffix[];

// Error numbers of our own, beside the system's, for what it has no number for.
inline constexpr int kNotARegularFile = 0x10001;  // a FIFO, a device or a socket where a file is read or written
inline constexpr int kLinkNotFollowed = 0x10002;  // a link where a file is created: never written through

// The path as decoded text, for messages: every character of a valid path comes through.
std::u16string PathText(const std::filesystem::path& path);
// The native path of decoded text (a folder named in a file): UTF-16 as it is on Windows, UTF-8
// on Linux, where an unpaired surrogate becomes U+FFFD.
std::filesystem::path PathFromText(std::u16string_view text);

// The bytes of the whole file. Only a regular file is read, a link to one included; a folder
// fails with EISDIR, anything else with kNotARegularFile, and opening never waits (a FIFO
// without a writer). A path that holds a NUL names no file (EINVAL), here and below.
Result<std::string> ReadWholeFile(const std::filesystem::path& path);
// The same in memory that is not cleared first, for a large file read at every start.
Result<FileBytes> ReadWholeFileBytes(const std::filesystem::path& path);

// Creates or truncates the file and writes all bytes. Never writes through a link nor into a file
// that has a second name, a hard link, which would change the file under its other name too
// (kLinkNotFollowed, the file untouched), nor into anything but a regular file (kNotARegularFile,
// EISDIR), and opening never waits. A file whose bytes could not all be written is removed, so
// that no short file is left behind. The bytes are not flushed to the disk: these are working
// files, and a replace that must survive a power cut flushes its own. A failure after the file
// was made has the step FailedStep::Write.
Result<> WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Whether writing files pays on a thread of its own beside other work: under Wine every file
// costs round trips to its server, which such a thread overlaps; on Linux a file costs less than
// handing it to a thread and waking that thread.
extern const bool kFileWritesPayOnAThread;

// Creates one folder level; EEXIST when something of that name exists already.
Result<> CreateFolder(const std::filesystem::path& path);
// The same, for a folder that only the user may enter: mode 0700 on Linux, on Windows an access
// list that names the user alone, the system and the administrators, not inherited.
Result<> CreatePrivateFolder(const std::filesystem::path& path);

// Deletes the folder with everything in it. A link is removed itself: nothing it points at is
// touched. Succeeds when nothing is left at the path.
Result<> DeleteFolderTree(const std::filesystem::path& path);

// True for an existing folder, or a link to one; a file of that name does not count.
bool IsFolder(const std::filesystem::path& path);

// Makes the folder the process's current folder.
Result<> SetCurrentFolder(const std::filesystem::path& path);

// The user's temporary folder, ending with a delimiter; the stores make their prefecture folders
// in it, each private (RunFolder.h). On Linux $XDG_RUNTIME_DIR where set, since only its user can
// enter it, else $TMPDIR, else /tmp; on Windows GetTempPathW's (%TMP%, %TEMP%, the profile).
// Fails with ENAMETOOLONG when that path is longer than 259 characters.
Result<std::filesystem::path> TempFolderPath();

// The full path of the running program.
std::filesystem::path ProgramFileName();

// The folder part of a path: up to its last delimiter, that delimiter left out unless it ends a
// root: it is the first character or follows another delimiter ("/usr/bin/x" -> "/usr/bin",
// "/x" -> "/"), or on Windows a drive ("C:\x" -> "C:\"), where "/" counts as a delimiter too.
// A path without a delimiter gives "".
std::filesystem::path ExtractFileDir(const std::filesystem::path& path);

}  // namespace platform
