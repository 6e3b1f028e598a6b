#include "Install.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "AboutLine.h"
#include "Paths.h"
#include "platform/DurableFile.h"
#include "platform/Exceptions.h"
#include "platform/ProgramNames.h"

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

Result<> InstallNationalFile(const fs::path& programFolder, const fs::path& csv, DataMonth month) {
  fs::path data = programFolder / "data", national = data / "KEN_ALL.CSV", about = data / "about.dat";
  fs::path freshNational = With(national, ".new"), freshAbout = With(about, ".new");
  fs::path previous = With(national, ".previous"), freshPrevious = With(previous, ".new");
  std::optional<std::string> bytes = ReadFile(csv);
  if (!bytes) return Failure{u"新しいデータを読めません"};
  std::optional<std::string> oldAbout = ReadFile(about);
  std::optional<std::string> newAbout =
      oldAbout ? WithDatabaseLine(*oldAbout, DatabaseLine(month.year, month.month)) : std::nullopt;

  auto cleanUp = [&] {
    std::error_code ignored;
    for (const fs::path& path : {freshNational, freshAbout, freshPrevious}) fs::remove(path, ignored);
  };
  if (int error = platform::WriteDurably(freshNational, *bytes)) {
    cleanUp();
    return Failed(u"data/KEN_ALL.CSV.new を書けません", error);
  }
  if (newAbout) {
    if (int error = platform::WriteDurably(freshAbout, *newAbout)) {
      cleanUp();
      return Failed(u"data/about.dat.new を書けません", error);
    }
  }
  std::error_code error;
  if (fs::exists(national, error)) {
    // A second name for the old file costs nothing; a copy is the way where links are not.
    fs::remove(freshPrevious, error);
    fs::create_hard_link(national, freshPrevious, error);
    if (error) {
      std::optional<std::string> old = ReadFile(national);
      int copyError = old ? platform::WriteDurably(freshPrevious, *old) : EIO;
      if (copyError) {
        cleanUp();
        return Failed(u"data/KEN_ALL.CSV.previous を書けません", copyError);
      }
    }
    if (int renameError = platform::RenameDurably(freshPrevious, previous)) {
      cleanUp();
      return Failed(u"data/KEN_ALL.CSV.previous を書けません", renameError);
    }
  }
  if (int renameError = platform::RenameDurably(freshNational, national)) {
    cleanUp();
    return Failed(u"data/KEN_ALL.CSV を置き換えられません", renameError);
  }
  // The data is in place; an about box that still names the old month is no reason to undo it.
  if (newAbout && platform::RenameDurably(freshAbout, about) != 0) cleanUp();
  return Done{};
}

bool WritePathFile(const fs::path& handshakeFolder, const fs::path& programFolder) {
  return platform::WriteDurably(handshakeFolder / platform::kPathFileName,
                                "\xEF\xBB\xBF" + Utf8Path(programFolder) + "\r\n") == 0;
}

}  // namespace updprobe
