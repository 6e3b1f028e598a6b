// Replacing several files of a data folder as one unit, so that no program ever reads a mix of
// old and new files, whatever fails and whenever the replacing program is killed.
//
// The new files are written first as NAME.new beside the old ones. Each old file gets a second
// name, NAME.old, and then update.journal names every file to replace: that is the commit point.
// The renames follow; when one fails, or the caller asks to stop, the journal turns to undoing
// and every file already replaced is put back from NAME.old. A journal that a killed program
// left is settled by whoever locks the folder alone next (SettleUpdate): the replacement is
// finished, or the undoing done. A reader that cannot settle it reads the whole old set
// (FileToRead). All of it runs under the folder's lock (FileLock::OnDataFolder), held alone.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FileLock.h"
#include "Result.h"

namespace platform {

inline constexpr char kUpdateJournalName[] = "update.journal";

// Replaces folder/NAME by folder/NAME.new for each of names (plain file names whose .new files
// are written and flushed; a NAME that does not exist yet is created). stop() is asked between
// steps; a stop fails with ECANCELED. After a failure every old file is back unless the journal
// stays (UpdateJournalLeft), whose next settling finishes the undoing.
Result<> ReplaceFiles(const std::filesystem::path& folder, const std::vector<std::string>& names,
                      const std::function<bool()>& stop);

// Whether a replacement's journal is in the folder: one that failed without putting every old
// file back, or one that a killed program left.
bool UpdateJournalLeft(const std::filesystem::path& folder);

// Gives file a second name (replacing a file of that name): a hard link, or a flushed copy where
// the file system has no links.
Result<> LinkOrCopy(const std::filesystem::path& file, const std::filesystem::path& name);

// Finishes or undoes what a killed replacement's journal names. Fails while a journal is left:
// EINVAL for one that cannot be read (or names a path outside the folder), else why a file
// could not be put back or the journal not removed.
Result<> SettleUpdate(const std::filesystem::path& folder);

// The file to read for name while a journal that could not be settled is in the folder: the old
// file, wherever it is now, unless every replacement is done (then the new one). Without a
// journal, folder/name.
std::filesystem::path FileToRead(const std::filesystem::path& folder, const std::string& name);

// For a program about to read data folder: settles a journal found there when the folder can be
// locked alone, then returns the folder's lock shared, which the reader keeps while it reads
// (failed when it could not be had within wait: the reader then goes on without it, and
// FileToRead still keeps it from a mix).
Result<FileLock> LockDataForReading(const std::filesystem::path& folder, std::chrono::milliseconds wait);

}  // namespace platform
