#include "Install.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

#include "AboutLine.h"
#include "platform/DurableFile.h"
#include "platform/Exceptions.h"
#include "platform/ProgramNames.h"
#include "start/Paths.h"

namespace updprobe {
namespace fs = std::filesystem;
namespace {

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

Failure Failed(const std::u16string& what, int errnum) { return {what + u"：" + platform::SystemErrorText(errnum)}; }

}  // namespace

const char* DataFileName(DataKind kind) { return kind == DataKind::National ? "KEN_ALL.CSV" : "JIGYOSYO.CSV"; }

bool CanWriteData(const fs::path& programFolder) {
  fs::path probe = programFolder / "data" / ".updprobe-write-test";
  if (platform::WriteDurably(probe, "") != 0) return false;
  std::error_code ignored;
  fs::remove(probe, ignored);
  return true;
}

bool SameContent(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  std::optional<std::string> left = ReadFile(a), right = ReadFile(b);
  return left && right && *left == *right;
}

DataMonth MonthInJapan(std::time_t time) {
  using namespace std::chrono;
  year_month_day day(floor<days>(sys_seconds(seconds(time + kJapanOffset))));
  return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month()))};
}

namespace {

struct DataFiles {
  explicit DataFiles(const fs::path& programFolder)
      : data(programFolder / "data"),
        national(data / "KEN_ALL.CSV"),
        business(data / "JIGYOSYO.CSV"),
        about(data / "about.dat"),
        previous(data / "KEN_ALL.CSV.previous"),
        journal(data / "update.journal"),
        freshNational(With(national, ".new")),
        freshBusiness(With(business, ".new")),
        freshAbout(With(about, ".new")),
        freshPrevious(With(previous, ".new")) {}
  void RemoveFresh() const {
    std::error_code ignored;
    for (const fs::path& path : {freshNational, freshBusiness, freshAbout, freshPrevious}) fs::remove(path, ignored);
  }
  // The renames after the journal; a new file already renamed is not there any more.
  int Commit() const {
    std::error_code error;
    for (const auto& [fresh, file] : {std::pair(freshNational, national), std::pair(freshBusiness, business)})
      if (fs::exists(fresh, error))
        if (int renameError = platform::RenameDurably(fresh, file)) return renameError;
    // The data is in place; an about box that still names the old month is no reason to undo it.
    if (fs::exists(freshAbout, error) && platform::RenameDurably(freshAbout, about) != 0) fs::remove(freshAbout, error);
    fs::remove(journal, error);
    return 0;
  }

  fs::path data, national, business, about, previous, journal, freshNational, freshBusiness, freshAbout, freshPrevious;
};

}  // namespace

void FinishInterruptedInstall(const fs::path& programFolder) {
  DataFiles files(programFolder);
  std::error_code error;
  if (fs::exists(files.journal, error))
    files.Commit();
  else
    files.RemoveFresh();
}

Result<> InstallNationalFile(const fs::path& programFolder, const fs::path& csv, DataMonth month) {
  return InstallDataFiles(programFolder, {csv, month, {}});
}

Result<> InstallDataFiles(const fs::path& programFolder, const NewData& data) {
  DataFiles files(programFolder);
  FinishInterruptedInstall(programFolder);
  for (const auto& [csv, fresh, name] : {std::tuple(data.national, files.freshNational, u"data/KEN_ALL.CSV.new"),
                                         std::tuple(data.business, files.freshBusiness, u"data/JIGYOSYO.CSV.new")}) {
    if (csv.empty()) continue;
    std::optional<std::string> bytes = ReadFile(csv);
    if (!bytes) {
      files.RemoveFresh();
      return Failure{u"新しいデータを読めません"};
    }
    if (int error = platform::WriteDurably(fresh, *bytes)) {
      files.RemoveFresh();
      return Failed(std::u16string(name) + u" を書けません", error);
    }
  }
  std::optional<std::string> oldAbout = data.national.empty() ? std::nullopt : ReadFile(files.about);
  std::optional<std::string> newAbout =
      oldAbout ? WithDatabaseLine(*oldAbout, DatabaseLine(data.month.year, data.month.month)) : std::nullopt;
  if (newAbout) {
    if (int error = platform::WriteDurably(files.freshAbout, *newAbout)) {
      files.RemoveFresh();
      return Failed(u"data/about.dat.new を書けません", error);
    }
  }
  std::error_code error;
  if (!data.national.empty() && fs::exists(files.national, error)) {
    // A second name for the old file costs nothing; a copy is the way where links are not.
    fs::remove(files.freshPrevious, error);
    fs::create_hard_link(files.national, files.freshPrevious, error);
    if (error) {
      std::optional<std::string> old = ReadFile(files.national);
      int copyError = old ? platform::WriteDurably(files.freshPrevious, *old) : EIO;
      if (copyError) {
        files.RemoveFresh();
        return Failed(u"data/KEN_ALL.CSV.previous を書けません", copyError);
      }
    }
    if (int renameError = platform::RenameDurably(files.freshPrevious, files.previous)) {
      files.RemoveFresh();
      return Failed(u"data/KEN_ALL.CSV.previous を書けません", renameError);
    }
  }
  if (int journalError = platform::WriteDurably(files.journal, "")) {
    files.RemoveFresh();
    return Failed(u"data/update.journal を書けません", journalError);
  }
  if (int renameError = files.Commit()) {
    fs::remove(files.journal, error);
    files.RemoveFresh();
    return Failed(u"新しいデータに置き換えられません", renameError);
  }
  return Done{};
}

bool WritePathFile(const fs::path& handshakeFolder, const fs::path& programFolder) {
  return platform::WriteDurably(handshakeFolder / platform::kPathFileName,
                                "\xEF\xBB\xBF" + Utf8Path(programFolder) + "\r\n") == 0;
}

}  // namespace updprobe
