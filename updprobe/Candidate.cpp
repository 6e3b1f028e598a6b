#include "Candidate.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include "NationalArchive.h"
#include "NationalCheck.h"
#include "platform/text/LineList.h"

namespace updprobe {

namespace fs = std::filesystem;
namespace {

// The national file in its present layout is from 2000 on; a stamp from beyond tomorrow is a
// wrong clock.
bool IsPlausibleStamp(std::time_t stamp) {
  constexpr std::time_t kYear2000 = 946684800, kDay = 24 * 60 * 60;
  return stamp >= kYear2000 && stamp <= std::time(nullptr) + kDay;
}

}  // namespace

std::time_t ModifiedTime(const fs::path& file) {
  std::error_code error;
  auto written = fs::last_write_time(file, error);
  if (error) return std::time(nullptr);
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
}

std::u16string MonthText(DataMonth month) {
  QString text =
      QString::number(month.year) + QStringLiteral(u"年") + QString::number(month.month) + QStringLiteral(u"月版");
  return text.toStdU16String();
}

platform::Result<Candidate> PrepareCandidate(DataKind kind, const fs::path& input, bool asZip, std::time_t unstamped,
                                             const fs::path& runFolder, const fs::path& programFolder) {
  Candidate candidate;
  candidate.kind = kind;
  candidate.file = runFolder / DataFileName(kind);
  std::time_t stamp = unstamped;
  if (asZip) {
    platform::Result<ExtractedEntry> extraction = ExtractDataFile(input, {DataFileName(kind)}, candidate.file);
    if (!extraction) return platform::Failure{kNoUsableFile, extraction.Reason()};
    if (extraction->modified && IsPlausibleStamp(*extraction->modified)) stamp = *extraction->modified;
  } else {
    // Read once into the run's own copy: a file that another user can change stays out of it.
    std::error_code error;
    fs::copy_file(input, candidate.file, error);
    if (error) return platform::Failure{kNoUsableFile, u"ファイルを読めません"};
  }
  candidate.month = MonthInJapan(stamp);
  fs::path installed = programFolder / "data" / DataFileName(kind);
  platform::Result<int> rows = kind == DataKind::National ? CheckNationalFile(candidate.file, installed)
                                                          : CheckBusinessFile(candidate.file, installed);
  if (!rows) return platform::Failure{kFileRefused, rows.Reason()};
  candidate.rows = *rows;
  candidate.same = SameContent(candidate.file, installed);
  return candidate;
}

DataKind KindOfFile(const fs::path& input, bool asZip) {
  if (asZip) {
    // Only the entries' names are read: where the entry is taken out later, it is checked.
    platform::Result<ExtractedEntry> probe =
        ExtractDataFile(input, {DataFileName(DataKind::National), DataFileName(DataKind::Business)}, {});
    return probe && probe->name == DataFileName(DataKind::Business) ? DataKind::Business : DataKind::National;
  }
  QString name = QString::fromStdU16String(input.filename().u16string()).toUpper();
  for (DataKind kind : {DataKind::National, DataKind::Business})
    if (name == QLatin1String(DataFileName(kind))) return kind;
  // The first line, of a few kilobytes at most: a row of either file is far shorter.
  std::ifstream in(input, std::ios::binary);
  std::string first(4096, '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  first.resize(static_cast<std::size_t>(in.gcount()));
  first.erase(std::min(first.find_first_of("\r\n"), first.size()));
  platform::LineList fields;
  fields.SetCommaText(first);
  constexpr int kBusinessFields = 13;
  return fields.Count() == kBusinessFields ? DataKind::Business : DataKind::National;
}

}  // namespace updprobe
