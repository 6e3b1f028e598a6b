#include "Candidate.h"

#include <QString>
#include <system_error>

#include "NationalArchive.h"
#include "NationalCheck.h"

namespace updprobe {

namespace fs = std::filesystem;

std::u16string MonthText(DataMonth month) {
  QString text =
      QString::number(month.year) + QStringLiteral(u"年") + QString::number(month.month) + QStringLiteral(u"月版");
  return text.toStdU16String();
}

Candidate PrepareCandidate(const fs::path& input, bool asZip, std::time_t unstamped, const fs::path& cacheFolder,
                           const fs::path& programFolder) {
  Candidate candidate;
  candidate.file = cacheFolder / "KEN_ALL.CSV";
  std::time_t stamp = unstamped;
  if (asZip) {
    Result<std::optional<std::time_t>> modified = ExtractNationalFile(input, candidate.file);
    if (!modified) {
      candidate.reason = modified.Reason();
      return candidate;
    }
    if (*modified) stamp = **modified;
  } else {
    std::error_code error;
    // The extracted file of an earlier check, given back by hand, is already in its place.
    if (!fs::equivalent(input, candidate.file, error))
      fs::copy_file(input, candidate.file, fs::copy_options::overwrite_existing, error);
    if (error) {
      candidate.reason = u"ファイルを読めません";
      return candidate;
    }
  }
  candidate.month = MonthInJapan(stamp);
  fs::path installed = programFolder / "data" / "KEN_ALL.CSV";
  Result<int> rows = CheckNationalFile(candidate.file, installed);
  if (!rows) {
    candidate.verdict = Candidate::Verdict::Refused;
    candidate.reason = rows.Reason();
    return candidate;
  }
  candidate.rows = *rows;
  candidate.verdict = SameContent(candidate.file, installed) ? Candidate::Verdict::Same : Candidate::Verdict::Install;
  return candidate;
}

}  // namespace updprobe
