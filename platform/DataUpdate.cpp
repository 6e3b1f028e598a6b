#include "DataUpdate.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "DurableFile.h"
#include "FileSystem.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr char kReplace[] = "replace";
constexpr char kRestore[] = "restore";

struct Entry {
  std::string name;
  bool kept = false;  // the old file exists and has its second name NAME.old
};

struct Journal {
  bool restoring = false;
  std::vector<Entry> entries;
};

fs::path With(const fs::path& folder, const std::string& name, const char* suffix) { return folder / (name + suffix); }

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// A name the journal may hold: a file of the folder itself, never a path out of it.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

std::optional<Journal> ReadJournal(const fs::path& folder) {
  std::ifstream in(folder / kUpdateJournalName, std::ios::binary);
  if (!in) return std::nullopt;
  Journal journal;
  std::string line;
  if (!std::getline(in, line) || (line != kReplace && line != kRestore)) return std::nullopt;
  journal.restoring = line == kRestore;
  while (std::getline(in, line)) {
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab + 2 != line.size() || (line[tab + 1] != '0' && line[tab + 1] != '1'))
      return std::nullopt;
    Entry entry{line.substr(0, tab), line[tab + 1] == '1'};
    if (!IsPlainName(entry.name)) return std::nullopt;
    journal.entries.push_back(std::move(entry));
  }
  return journal;
}

// Written beside and renamed over, so that the journal is always whole.
Result<> WriteJournal(const fs::path& folder, const Journal& journal) {
  std::string text = journal.restoring ? kRestore : kReplace;
  text += '\n';
  for (const Entry& entry : journal.entries) text += entry.name + '\t' + (entry.kept ? '1' : '0') + '\n';
  fs::path path = folder / kUpdateJournalName, fresh = With(folder, kUpdateJournalName, ".new");
  if (Result<> written = WriteDurably(fresh, text); !written) return written;
  Result<> renamed = RenameDurably(fresh, path);
  if (!renamed) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
  }
  return renamed;
}

void RemoveAll(const fs::path& folder, const std::vector<Entry>& entries, const char* suffix) {
  std::error_code ignored;
  for (const Entry& entry : entries) fs::remove(With(folder, entry.name, suffix), ignored);
}

// The journal's work is done: the second names go, then the journal.
Result<> End(const fs::path& folder, const Journal& journal) {
  RemoveAll(folder, journal.entries, ".old");
  if (journal.restoring) RemoveAll(folder, journal.entries, ".new");
  std::error_code error;
  fs::remove(folder / kUpdateJournalName, error);
  if (error) return Failure{error.value()};
  return Done{};
}

// Puts every replaced file back: a file whose NAME.new is gone was replaced. Goes on past a
// file that cannot be put back, and then fails with the first such failure, keeping the journal.
Result<> Restore(const fs::path& folder, Journal journal) {
  if (!journal.restoring) {
    journal.restoring = true;
    // Without the turned journal the undoing still goes on; a kill now would finish the
    // replacement instead, which is one whole set too.
    static_cast<void>(WriteJournal(folder, journal));
  }
  std::optional<Failure> firstFailure;
  for (const Entry& entry : journal.entries) {
    fs::path file = folder / entry.name, fresh = With(folder, entry.name, ".new"),
             old = With(folder, entry.name, ".old");
    if (Exists(fresh)) continue;
    if (entry.kept) {
      if (!Exists(old)) continue;
      if (Result<> renamed = RenameDurably(old, file); !renamed && !firstFailure) firstFailure = renamed.Why();
    } else {
      std::error_code error;
      fs::remove(file, error);
      if (error && !firstFailure) firstFailure = Failure{error.value()};
    }
  }
  if (firstFailure) return *firstFailure;
  return End(folder, journal);
}

// Renames every NAME.new that is still there over its file; the first failure, or a stop,
// turns to undoing.
Result<> Finish(const fs::path& folder, const Journal& journal, const std::function<bool()>& stop) {
  for (const Entry& entry : journal.entries) {
    fs::path fresh = With(folder, entry.name, ".new");
    if (!Exists(fresh)) continue;
    if (stop()) return Failure{ECANCELED};
    if (Result<> renamed = RenameDurably(fresh, folder / entry.name); !renamed) return renamed;
  }
  return Done{};
}

}  // namespace

Result<> LinkOrCopy(const fs::path& file, const fs::path& name) {
  std::error_code error;
  fs::remove(name, error);
  fs::create_hard_link(file, name, error);
  if (!error) return Done{};
  if (!fs::is_regular_file(fs::symlink_status(file, error))) return Failure{EISDIR};
  Result<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return bytes.Why();
  return WriteDurably(name, *bytes);
}

Result<> ReplaceFiles(const fs::path& folder, const std::vector<std::string>& names,
                      const std::function<bool()>& stop) {
  Journal journal;
  auto before = [&](Failure failure) {
    RemoveAll(folder, journal.entries, ".old");
    return failure;
  };
  for (const std::string& name : names) {
    if (!IsPlainName(name)) return before(Failure{EINVAL});
    if (!Exists(With(folder, name, ".new"))) return before(Failure{ENOENT});
    if (stop()) return before(Failure{ECANCELED});
    Entry entry{name, Exists(folder / name)};
    journal.entries.push_back(entry);
    if (entry.kept)
      if (Result<> kept = LinkOrCopy(folder / name, With(folder, name, ".old")); !kept) return before(kept.Why());
  }
  if (stop()) return before(Failure{ECANCELED});
  if (Result<> written = WriteJournal(folder, journal); !written) return before(written.Why());
  if (Result<> finished = Finish(folder, journal, stop); !finished) {
    // What could not be put back stays named in the journal, for the next settling.
    static_cast<void>(Restore(folder, journal));
    return finished;
  }
  static_cast<void>(End(folder, journal));
  return Done{};
}

bool UpdateJournalLeft(const fs::path& folder) { return Exists(folder / kUpdateJournalName); }

Result<> SettleUpdate(const fs::path& folder) {
  if (!UpdateJournalLeft(folder)) return Done{};
  std::optional<Journal> journal = ReadJournal(folder);
  if (!journal) return Failure{EINVAL};
  if (!journal->restoring && Finish(folder, *journal, [] { return false; })) return End(folder, *journal);
  return Restore(folder, *journal);
}

fs::path FileToRead(const fs::path& folder, const std::string& name) {
  fs::path file = folder / name;
  if (!UpdateJournalLeft(folder)) return file;
  std::optional<Journal> journal = ReadJournal(folder);
  if (!journal) return file;
  bool allReplaced = !journal->restoring;
  const Entry* found = nullptr;
  for (const Entry& entry : journal->entries) {
    if (Exists(With(folder, entry.name, ".new"))) allReplaced = false;
    if (entry.name == name) found = &entry;
  }
  if (!found || allReplaced || Exists(With(folder, name, ".new"))) return file;
  fs::path old = With(folder, name, ".old");
  return found->kept && !Exists(old) ? file : old;
}

Result<FileLock> LockDataForReading(const fs::path& folder, std::chrono::milliseconds wait) {
  if (UpdateJournalLeft(folder)) {
    Result<FileLock> alone = FileLock::OnDataFolder(folder, LockMode::Exclusive, wait);
    if (alone) static_cast<void>(SettleUpdate(folder));
  }
  return FileLock::OnDataFolder(folder, LockMode::Shared, wait);
}

}  // namespace platform
