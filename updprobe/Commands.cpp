/*
 * Carries out the command-line uses: putting one data file into data/ by hand, and printing what
 * is installed. An install first takes the checker lock, then has the file checked, and only with
 * data/ writable and locked does it replace anything; an obstacle on the way ends it with a
 * message and an exit code. Both uses meet the update check in updprobe.state, where an install
 * records its outcome and the status output reads it.
 */
#include "Commands.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <system_error>

#include "AboutLine.h"
#include "CacheRun.h"
#include "Candidate.h"
#include "Install.h"
#include "KelmoraGuard.h"
#include "NationalCheck.h"
#include "platform/DataUpdate.h"
#include "platform/FileSystem.h"
#include "platform/ProcessSignals.h"
#include "platform/Utf8.h"
#include "start/CheckState.h"
#include "start/ExitCode.h"
#include "start/Paths.h"
#include "start/Source.h"

namespace updprobe {
namespace fs = std::filesystem;
namespace {

std::string Utf8(const std::u16string& text) { return platform::UnicodeToUtf8(text); }

bool IsZip(const fs::path& file) {
  std::u16string suffix = platform::PathText(file.extension());
  // Folds ASCII capitals only, so that KEN_ALL.ZIP counts as a zip too.
  for (char16_t& c : suffix)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return suffix == u".zip";
}

// Loads the whole state, changes one source's entry and saves it all, so the other source's entry
// and the time of the last check survive. Call it with the checker lock held, or a running update
// check could overwrite the change. Without a cache folder nothing is recorded.
void Remember(DataKind kind, const std::string& outcome) {
  platform::Result<fs::path> cache = CacheFolderPath();
  if (!cache) return;
  CheckState state = LoadCheckState(*cache / "updprobe.state");
  SourceState& source = kind == DataKind::National ? state.national : state.business;
  // Validators belong to data this program fetched, and a zip that waited may be older than
  // what the user installed: the next check compares afresh.
  source.etag.clear();
  source.lastModified.clear();
  source.ready = false;
  source.outcome = outcome;
  SaveCheckState(*cache / "updprobe.state", state);
}

// "124495", or why there is no count.
std::string RowsText(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) return "入っていません";
  int rows = CountRows(file);
  return rows < 0 ? std::string("読めません") : std::to_string(rows);
}

}  // namespace

int InstallCommand(const fs::path& file, std::ostream& out, std::ostream& err) {
  fs::path program = ProgramFolderPath();
  platform::Result<fs::path> ownCache = CacheFolderPath();
  if (!ownCache) {
    err << "updprobe: 自分用のキャッシュのフォルダー（$XDG_CACHE_HOME か ~/.cache の kelmora）を使えません"
           "（ないか、リンクか、ほかのユーザーのものです）\n";
    return kCheckFailed;
  }
  const fs::path& cache = *ownCache;
  // Held until the return, so that no update check works on data/ or updprobe.state between here
  // and Remember.
  platform::Result<platform::FileLock> checker = TakeCheckerLock(cache);
  if (!checker) {
    err << "updprobe: ほかの updprobe（更新の確認か --install）が実行中です。終わってからもう一度実行してください\n";
    return kNotPossible;
  }
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    err << "updprobe: " << Utf8Path(file) << " がありません\n";
    return kCheckFailed;
  }
  // A request to end (TERM, INT, HUP) ends the run where it is, with data/ as it was.
  platform::TerminationRequests requests;
  bool stopped = false;
  // Latches: once a request has been taken, stopped stays true and Take is not asked again. The
  // code after InstallDataFiles relies on this to tell a cancel from a failure.
  auto stop = [&] { return stopped = stopped || requests.Take(); };
  auto cancelled = [&] {
    err << "updprobe: キャンセルしました（これまでのデータはそのままです）\n";
    return kCancelled;
  };
  FinishInterruptedInstall(program);
  platform::Result<CacheRun> run = CacheRun::Make(cache);
  if (!run) {
    err << "updprobe: キャッシュのフォルダーに書き込めません\n";
    return kCheckFailed;
  }
  DataKind kind = KindOfFile(file, IsZip(file));
  platform::Result<Candidate> candidate =
      PrepareCandidate(kind, file, IsZip(file), ModifiedTime(file), run->Path(), program);
  RemoveLeftovers(cache, run->Path());
  // A refusal is a failed result too, so it is tested first; the general test below would return
  // kCheckFailed for it.
  if (candidate.Error() == kFileRefused) {
    err << "updprobe: 入れませんでした：" << Utf8(candidate.Reason()) << "\n";
    return kDataRefused;
  }
  if (!candidate) {
    err << "updprobe: " << Utf8(candidate.Reason()) << "\n";
    return kCheckFailed;
  }
  // Returns without Remember, so the recorded validators, ready mark and outcome stay as they
  // were.
  if (candidate->same) {
    out << "同じデータが既に入っています\n";
    return kDone;
  }
  if (stop()) return cancelled();
  // Tested only now, so that a refused file or data already installed is reported without
  // administrator rights.
  if (!CanWriteData(program)) {
    err << "updprobe: " << Utf8Path(program / "data") << " に書き込めません（管理者の権限で実行してください）\n";
    return kNotPossible;
  }
  // Kelmora of this session, or any program that reads this data/ (a Kelmora of another
  // session, kelmora-query), holds what is taken here.
  KelmoraGuard guard = TakeKelmoraGuard();
  platform::Result<platform::FileLock> data =
      platform::FileLock::OnDataFolder(program / "data", platform::LockMode::Exclusive, {});
  if (!guard || !data) {
    err << "updprobe: 「Kelmora」が起動しています。終了してからもう一度実行してください\n";
    return kNotPossible;
  }
  // Only the file of this kind is filled in; the other path stays empty. A month goes along with
  // the national file only.
  NewData files;
  if (kind == DataKind::National)
    files = {candidate->file, candidate->month, {}};
  else
    files.business = candidate->file;
  platform::Result<> installation = InstallDataFiles(program, files, stop);
  // Both conditions count: when a request came but the installation still succeeded, the run goes
  // on and reports the update.
  if (!installation && stopped) return cancelled();
  if (!installation) {
    err << "updprobe: 入れられませんでした（これまでのデータはそのままです）：" << Utf8(installation.Reason()) << "\n";
    return kInstallFailed;
  }
  std::string done = Utf8(MonthText(candidate->month)) + "に更新しました";
  // For December 2026 the state keeps "2026年12月版に更新しました（--install）", which --status prints as that
  // file's result.
  Remember(kind, done + "（--install）");
  out << (kind == DataKind::National ? "郵便番号データを" : "事業所の個別郵便番号データを") << done << "（"
      << candidate->rows << " 件）\n";
  return kDone;
}

int StatusCommand(std::ostream& out) {
  fs::path program = ProgramFolderPath();
  platform::Result<fs::path> cache = CacheFolderPath();
  // What an interrupted install left is settled before anything is counted.
  platform::Result<platform::FileLock> reading =
      platform::LockDataForReading(program / "data", std::chrono::seconds(30));
  // An about file that cannot be read shows as 不明, as one without a data line does.
  std::u16string line = InstalledDataLine(program);
  // Without a cache folder the empty state is used, which prints as never checked and no outcome.
  CheckState state = cache ? LoadCheckState(*cache / "updprobe.state") : CheckState{};

  out << "データ: " << (line.empty() ? "不明" : Utf8(line)) << "\n";
  out << "件数: " << RowsText(platform::FileToRead(program / "data", "KEN_ALL.CSV")) << "\n";
  // Remember leaves checked alone, so after nothing but an --install this says that no check has
  // run, although a result is shown below.
  if (state.checked > 0) {
    std::time_t checked = static_cast<std::time_t>(state.checked);
    out << "最終確認: " << std::put_time(std::localtime(&checked), "%Y-%m-%d %H:%M:%S") << "\n";
  } else {
    out << "最終確認: まだ確認していません\n";
  }
  out << "結果: " << (state.national.outcome.empty() ? "なし" : state.national.outcome) << "\n";
  out << "更新元: " << SourceUrl(program) << "\n";
  std::string businessUrl = BusinessSourceUrl(program);
  out << "事業所の件数: " << RowsText(platform::FileToRead(program / "data", "JIGYOSYO.CSV")) << "\n";
  out << "事業所の結果: " << (state.business.outcome.empty() ? "なし" : state.business.outcome) << "\n";
  out << "事業所の更新元: " << (businessUrl.empty() ? "なし" : businessUrl) << "\n";
  return kDone;
}

}  // namespace updprobe
