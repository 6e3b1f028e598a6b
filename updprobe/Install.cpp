/*
 * Replaces the data files in data/ as one unit and tidies up after an install that was cut short.
 * New content is first written beside the live files under .new names, and only then does one call
 * swap in the written names together. The journal in data/ tells a later run whether a swap is
 * still open, so it is settled before leftovers are deleted. InstallDataFiles relies on its caller
 * for the lock on data/, while FinishInterruptedInstall takes the lock itself.
 */
#include "Install.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "AboutLine.h"
#include "platform/DataUpdate.h"
#include "platform/DurableFile.h"
#include "platform/Exceptions.h"
#include "platform/ProgramNames.h"
#include "platform/Utf8.h"
#include "start/Paths.h"

namespace updprobe {
namespace fs = std::filesystem;
namespace {

// Japan is nine hours ahead of UTC all year, with no daylight saving, so a fixed number of seconds
// is enough.
constexpr std::time_t kJapanOffset = 9 * 60 * 60;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

fs::path With(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

platform::Failure Failed(const std::u16string& what, int errnum) {
  return platform::Failure{errnum, what + u"：" + platform::SystemErrorText(errnum)};
}

}  // namespace

const char* DataFileName(DataKind kind) { return kind == DataKind::National ? "KEN_ALL.CSV" : "JIGYOSYO.CSV"; }

bool CanWriteData(const fs::path& programFolder) {
  fs::path probe = programFolder / "data" / ".updprobe-write-test";
  if (!platform::WriteDurably(probe, "")) return false;
  std::error_code ignored;
  fs::remove(probe, ignored);
  return true;
}

bool SameContent(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Files of different sizes are told apart without being read. A size that can't be had makes the
  // answer false, so a missing file never counts as the same.
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  std::optional<std::string> left = ReadFile(a), right = ReadFile(b);
  return left && right && *left == *right;
}

DataMonth MonthInJapan(std::time_t time) {
  using namespace std::chrono;
  // The offset is added before rounding down to days, so the month turns at midnight in Japan:
  // 15:00 UTC on 31 December 2023 becomes 00:00 on 1 January 2024 and gives {2024, 1}.
  year_month_day day(floor<days>(sys_seconds(seconds(time + kJapanOffset))));
  return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month()))};
}

namespace {

// What an install writes in data/ besides the data: the new files, the second names of the old
// ones, the journal's new copy and the write test.
constexpr const char* kInstallNames[] = {"KEN_ALL.CSV", "JIGYOSYO.CSV", "about.dat", "KEN_ALL.CSV.previous",
                                         platform::kUpdateJournalName};

// Those files' paths in data/.
std::vector<fs::path> WrittenFiles(const fs::path& data) {
  std::vector<fs::path> paths;
  for (const char* name : kInstallNames)
    for (const char* suffix : {".new", ".old"}) paths.push_back(With(data / name, suffix));
  return paths;
}

// The journal itself isn't among these paths, only its .new and .old names, so this never drops
// the record of an open swap.
void RemoveWrittenFiles(const fs::path& data) {
  std::error_code ignored;
  for (const fs::path& path : WrittenFiles(data)) fs::remove(path, ignored);
}

// An install left something in data/: its journal, or files it wrote beside the data.
bool InstallLeftSomething(const fs::path& data) {
  std::error_code error;
  std::vector<fs::path> paths = WrittenFiles(data);
  paths.push_back(data / platform::kUpdateJournalName);
  return std::any_of(paths.begin(), paths.end(), [&](const fs::path& path) { return fs::exists(path, error); });
}

// Earlier versions left an empty journal once every new file was complete: their renames are
// then the same as a replacement's that is to be finished.
void ReadEarlierJournal(const fs::path& data) {
  fs::path journal = data / platform::kUpdateJournalName;
  std::error_code error;
  // With the error overload, a missing journal yields a huge size rather than 0, so it returns
  // here, as does a journal that already has entries.
  if (fs::file_size(journal, error) != 0 || error) return;
  std::string entries = "replace\n";
  // Only names whose .new file is still there are listed. With KEN_ALL.CSV.new and about.dat.new
  // present, the journal becomes "replace", "KEN_ALL.CSV\t0" and "about.dat\t0", a line each.
  for (const char* name : {"KEN_ALL.CSV", "JIGYOSYO.CSV", "about.dat"})
    if (fs::exists(With(data / name, ".new"), error)) entries += std::string(name) + "\t0\n";
  static_cast<void>(platform::WriteDurably(journal, entries));
}

}  // namespace

void FinishInterruptedInstall(const fs::path& programFolder) {
  fs::path data = programFolder / "data";
  // Only then is the folder locked: on Windows the lock is a file that the first lock makes.
  if (!InstallLeftSomething(data)) return;
  platform::Result<platform::FileLock> alone =
      platform::FileLock::OnDataFolder(data, platform::LockMode::Exclusive, {});
  if (!alone) return;
  // This must come before settling, which then finds entries in place of an empty journal.
  ReadEarlierJournal(data);
  // The .new and .old files go only once the journal is settled; until then it may still need them
  // to finish or undo the swap.
  if (platform::SettleUpdate(data)) RemoveWrittenFiles(data);
}

platform::Result<> InstallNationalFile(const fs::path& programFolder, const fs::path& csv, DataMonth month) {
  return InstallDataFiles(programFolder, {csv, month, {}});
}

platform::Result<> InstallDataFiles(const fs::path& programFolder, const NewData& data,
                                    const std::function<bool()>& stop) {
  fs::path folder = programFolder / "data";
  // Settling comes first because the next step deletes the very files an open journal may refer
  // to.
  if (!platform::SettleUpdate(folder))
    return platform::Failure{u"前回の更新の後始末ができません（data/update.journal）"};
  RemoveWrittenFiles(folder);
  std::vector<std::string> names;
  // For failures before the swap: the live files are untouched so far, so deleting what was
  // written beside them is the whole undo.
  auto failed = [&](platform::Failure failure) {
    RemoveWrittenFiles(folder);
    return failure;
  };
  for (const auto& [csv, name] : {std::pair(data.national, "KEN_ALL.CSV"), std::pair(data.business, "JIGYOSYO.CSV")}) {
    if (csv.empty()) continue;
    if (stop()) return failed(platform::Failure{u"キャンセルしました"});
    std::optional<std::string> bytes = ReadFile(csv);
    if (!bytes) return failed(platform::Failure{u"新しいデータを読めません"});
    if (platform::Result<> written = platform::WriteDurably(With(folder / name, ".new"), *bytes); !written)
      return failed(Failed(u"data/" + platform::Utf8ToUnicode(name) + u".new を書けません", written.Error()));
    names.push_back(name);
  }
  // about.dat names the month of the national file, so a business-only install leaves it alone. If
  // it can't be read, or WithDatabaseLine returns nothing, the install goes on without changing
  // it.
  std::optional<std::string> oldAbout = data.national.empty() ? std::nullopt : ReadFile(folder / "about.dat");
  std::optional<std::string> newAbout =
      oldAbout ? WithDatabaseLine(*oldAbout, DatabaseLine(data.month.year, data.month.month)) : std::nullopt;
  if (newAbout) {
    if (platform::Result<> written = platform::WriteDurably(folder / "about.dat.new", *newAbout); !written)
      return failed(Failed(u"data/about.dat.new を書けません", written.Error()));
    names.push_back("about.dat");
  }
  fs::path national = folder / "KEN_ALL.CSV", previous = folder / "KEN_ALL.CSV.previous";
  std::error_code error;
  if (!data.national.empty() && fs::exists(national, error)) {
    // The second name is made under .new and then renamed, so an earlier .previous stays until its
    // successor is complete, and KEN_ALL.CSV itself keeps its place throughout.
    platform::Result<> kept = platform::LinkOrCopy(national, With(previous, ".new"));
    if (kept) kept = platform::RenameDurably(With(previous, ".new"), previous);
    if (!kept) return failed(Failed(u"data/KEN_ALL.CSV.previous を書けません", kept.Error()));
  }
  // names holds just the files whose .new was written in this run, so a file with an empty path
  // takes no part in the swap.
  platform::Result<> replaced = platform::ReplaceFiles(folder, names, stop);
  if (replaced) return platform::Done{};
  // The old data is whole again; with the journal left, the next settling removes these files.
  if (!platform::UpdateJournalLeft(folder)) RemoveWrittenFiles(folder);
  if (replaced.Error() == ECANCELED) return platform::Failure{u"キャンセルしました"};
  return Failed(u"新しいデータに置き換えられません", replaced.Error());
}

platform::Result<> WritePathFile(const fs::path& handshakeFolder, const fs::path& programFolder) {
  return platform::WriteDurably(handshakeFolder / platform::kPathFileName,
                                "\xEF\xBB\xBF" + Utf8Path(programFolder) + "\r\n");
}

}  // namespace updprobe
