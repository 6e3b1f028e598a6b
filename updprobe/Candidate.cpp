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
    Extraction extraction = ExtractNationalFile(input, candidate.file);
    if (!extraction.done) {
      candidate.reason = extraction.reason;
      return candidate;
    }
    if (extraction.modified) stamp = *extraction.modified;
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
  NationalCheck check = CheckNationalFile(candidate.file, installed);
  if (!check.passed) {
    candidate.verdict = Candidate::Verdict::Refused;
    candidate.reason = check.reason;
    return candidate;
  }
  candidate.rows = check.rows;
  candidate.verdict = SameContent(candidate.file, installed) ? Candidate::Verdict::Same : Candidate::Verdict::Install;
  return candidate;
}

}  // namespace updprobe
