#include "HandshakeCheck.h"

#include <QCoreApplication>
#include <chrono>
#include <ctime>
#include <system_error>

#include "CacheRun.h"
#include "Candidate.h"
#include "CheckState.h"
#include "DurableFile.h"
#include "ExitCode.h"
#include "Fetch.h"
#include "Install.h"
#include "KelmoraGuard.h"
#include "Paths.h"
#include "Source.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/ProgramNames.h"
#include "platform/Utf8.h"
#include "platform/qt/QtTerminationRequests.h"

namespace updprobe {
namespace fs = std::filesystem;
namespace {

constexpr std::int64_t kCheckInterval = 24 * 60 * 60;  // seconds
constexpr auto kKelmoraEnds = std::chrono::seconds(20);

// Removes the handshake folder when the run ends, unless the run handed it to the launcher:
// Kelmora waits for the folder to go without a time limit.
class HandshakeFolder {
 public:
  explicit HandshakeFolder(fs::path path) : path_(std::move(path)) {}
  ~HandshakeFolder() { Remove(); }
  const fs::path& Path() const { return path_; }
  void Remove() {
    if (kept_) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  void Keep() { kept_ = true; }

 private:
  fs::path path_;
  bool kept_ = false;
};

std::string Utf8(const std::u16string& text) { return platform::UnicodeToUtf8(text); }

std::u16string Text(const fs::path& path) { return platform::Utf8ToUnicode(path.string()); }

void ShowBox(const std::u16string& text, platform::MessageIcon icon) {
  platform::ShowMessageBox(
      {platform::kNoWindow, text, icon == platform::MessageIcon::Error ? u"エラー" : u"情報", icon, true});
}

// For the command in a message: the path as one word of the shell, whatever its characters.
std::u16string ShellWord(const fs::path& path) {
  std::u16string text = Text(path), quoted = u"'";
  for (char16_t c : text) quoted += c == u'\'' ? std::u16string(u"'\\''") : std::u16string(1, c);
  return quoted + u"'";
}

class Run {
 public:
  Run(Progress& window, fs::path handshake, bool fromMenu)
      : progress_(&window), handshake_(std::move(handshake)), fromMenu_(fromMenu) {
    window.onCancel = [this] { Cancel(); };
  }

  int Go() {
    // A request to end (TERM, INT, HUP) is a cancel: the run still cleans up before it ends.
    platform::QtTerminationRequests stops([this] { Cancel(); });
    stops.Watch();
    program_ = ProgramFolderPath();
    cache_ = CacheFolderPath();
    if (cache_.empty()) return kCheckFailed;
    KelmoraGuard checker = TakeCheckerGuard();
    if (!checker) {
      // Another run checks already (the rest of an earlier start's check, or an --install).
      handshake_.Remove();
      if (fromMenu_)
        ShowBox(u"ほかの更新の確認が実行中です。しばらくしてからもう一度お試しください。",
                platform::MessageIcon::Information);
      return kNotPossible;
    }
    RemoveLeftovers(cache_);
    FinishInterruptedInstall(program_);
    stateFile_ = cache_ / "updprobe.state";
    state_ = LoadCheckState(stateFile_);
    CacheRun run(cache_);
    if (!run.Made()) return Finish(kCheckFailed, u"キャッシュのフォルダーに書き込めません");
    run_ = run.Path();
    std::string url = SourceUrl(program_);
    if (!fromMenu_) {
      // At start-up only what is known already counts: a checked zip that waits is installed
      // now; anything else lets Kelmora's window open at once, and the check goes on unseen.
      if (state_.ready && state_.url == url) return InstallReady();
      handshake_.Remove();
      progress_ = &unseen_;
    }
    std::int64_t now = std::time(nullptr);
    if (!fromMenu_ && state_.url == url && now >= state_.checked && now - state_.checked < kCheckInterval) return kDone;
    if (state_.url != url) {
      state_ = {};
      state_.url = url;
    }
    state_.checked = now;
    if (std::u16string refusal = SourceRefusal(url); !refusal.empty()) return Finish(kCheckFailed, refusal);
    SaveCheckState(stateFile_, state_);

    fs::path zip = run_ / "ken_all.zip";
    FetchResult fetched = fetch_.Run(url, {state_.etag, state_.lastModified}, zip, *progress_);
    if (fetched.kind == FetchResult::Kind::NotModified) return Finish(kDone, u"新しいデータはありません");
    if (fetched.kind == FetchResult::Kind::Cancelled || Cancelled()) return Finish(kCancelled, u"キャンセルしました");
    if (fetched.kind == FetchResult::Kind::Failed) return Finish(kCheckFailed, fetched.reason);

    Candidate candidate = PrepareCandidate(zip, true, now, run_, program_);
    if (Cancelled()) return Finish(kCancelled, u"キャンセルしました");
    switch (candidate.verdict) {
      case Candidate::Verdict::Unusable:
        return Finish(kCheckFailed, candidate.reason);
      case Candidate::Verdict::Refused:
        return Finish(kDataRefused, u"新しいデータを入れませんでした：" + candidate.reason);
      case Candidate::Verdict::Same:
        Adopt(fetched.validators);
        return Finish(kDone, u"新しいデータはありません（今のデータと同じです）");
      case Candidate::Verdict::Install:
        break;
    }
    // Kept for the next start, and for the administrator's command when data/ is not ours.
    if (RenameDurably(zip, ReadyZipPath(cache_)) != 0)
      return Finish(kCheckFailed, u"キャッシュのフォルダーに書き込めません");
    state_.ready = true;
    state_.readyEtag = fetched.validators.etag;
    state_.readyLastModified = fetched.validators.lastModified;
    if (!fromMenu_) return Finish(kDone, MonthText(candidate.month) + u"があります（次の起動で更新します）");
    return InstallOrTell(candidate, fetched.validators);
  }

 private:
  void Cancel() {
    cancelled_ = true;
    fetch_.Cancel();
  }
  // Handles pending events first, so that a cancel or a request to end that came during work
  // outside the event loop counts.
  bool Cancelled() {
    QCoreApplication::processEvents();
    return cancelled_;
  }

  int Finish(int code, const std::u16string& outcome) {
    progress_->Finished();
    state_.outcome = Utf8(outcome);
    SaveCheckState(stateFile_, state_);
    return code;
  }

  // The validators now belong to the data that is installed; no zip waits any more.
  void Adopt(const Validators& validators) {
    state_.etag = validators.etag;
    state_.lastModified = validators.lastModified;
    Forget();
  }
  void Forget() {
    state_.ready = false;
    state_.readyEtag.clear();
    state_.readyLastModified.clear();
    std::error_code ignored;
    fs::remove(ReadyZipPath(cache_), ignored);
  }

  // The zip that an earlier check found, checked again against what is installed now.
  int InstallReady() {
    fs::path zip = ReadyZipPath(cache_);
    Validators validators{state_.readyEtag, state_.readyLastModified};
    Candidate candidate = PrepareCandidate(zip, true, ModifiedTime(zip), run_, program_);
    switch (candidate.verdict) {
      case Candidate::Verdict::Unusable:
        Forget();
        return Finish(kCheckFailed, candidate.reason);
      case Candidate::Verdict::Refused:
        Forget();
        return Finish(kDataRefused, u"新しいデータを入れませんでした：" + candidate.reason);
      case Candidate::Verdict::Same:
        Adopt(validators);
        return Finish(kDone, u"新しいデータはありません（今のデータと同じです）");
      case Candidate::Verdict::Install:
        break;
    }
    return InstallOrTell(candidate, validators);
  }

  int InstallOrTell(const Candidate& candidate, const Validators& validators) {
    if (CanWriteData(program_)) return Install(candidate, validators);
    // Said once for this zip; it stays in the cache for the command.
    state_.ready = false;
    handshake_.Remove();
    progress_->Finished();
    ShowBox(u"新しい郵便番号データ（" + MonthText(candidate.month) + u"）がありますが、フォルダー「" +
                Text(program_ / "data") +
                u"」に書き込めないため更新できません。\n\n管理者の権限で次のコマンドを実行すると更新できます。\n" +
                ShellWord(program_ / "sub_program" / "updprobe") + u" --install " + ShellWord(ReadyZipPath(cache_)),
            platform::MessageIcon::Information);
    return Finish(kNotPossible,
                  MonthText(candidate.month) + u"があります（データのフォルダーに書き込めないため未更新）");
  }

  // Once update exists Kelmora ends; from then on a run that does not install starts it again.
  int Install(const Candidate& candidate, const Validators& validators) {
    progress_->Installing();
    std::error_code error;
    if (!fs::create_directory(handshake_.Path() / platform::kUpdateAnnouncementName, error))
      return Finish(kInstallFailed, u"更新の合図を出せません");
    KelmoraGuard guard = AwaitEndOfKelmora(kKelmoraEnds, [this] { return Cancelled(); });
    if (!guard) {
      handshake_.Remove();
      if (Cancelled()) return Restart(TakeKelmoraGuard(), kCancelled, u"キャンセルしました", {});
      return Finish(kNotPossible, u"「Kelmora」が終了しなかったため更新しませんでした");
    }
    if (Cancelled()) return Restart(std::move(guard), kCancelled, u"キャンセルしました", {});
    Installation installation = InstallNationalFile(program_, candidate.file, candidate.month);
    if (!installation.done)
      return Restart(std::move(guard), kInstallFailed, u"新しいデータを入れられませんでした：" + installation.reason,
                     u"郵便番号データを更新できませんでした。\n" + installation.reason +
                         u"\n\nこれまでのデータで「Kelmora」を起動します。");
    Adopt(validators);
    int code = Finish(kDone, MonthText(candidate.month) + u"に更新しました");
    bool pathWritten = WritePathFile(handshake_.Path(), program_);
    guard.reset();
    // Without the path file the launcher cannot find Kelmora: start it here instead.
    if (pathWritten) {
      handshake_.Keep();
      if (platform::StartProgram(program_ / "launcher")) return code;
      ShowBox(u"\"" + Text(program_ / "launcher") + u"\" を起動できません。「Kelmora」を直接起動します。",
              platform::MessageIcon::Error);
    }
    handshake_.Remove();
    StartKelmora();
    return code;
  }

  // Kelmora is started again; when it cannot be, the user is told, since nothing else will start it.
  void StartKelmora() {
    if (!platform::StartProgram(program_ / "Kelmora"))
      ShowBox(u"\"" + Text(program_ / "Kelmora") + u"\" を起動できません。", platform::MessageIcon::Error);
  }

  // Kelmora has ended (guard held) or may have: it is started again on the data it had.
  int Restart(KelmoraGuard guard, int code, const std::u16string& outcome, const std::u16string& message) {
    if (code == kInstallFailed) Forget();  // not tried again at every start; the next check fetches it anew
    Finish(code, outcome);
    handshake_.Remove();
    if (!guard) return code;
    if (!message.empty()) ShowBox(message, platform::MessageIcon::Error);
    guard.reset();
    StartKelmora();
    return code;
  }

  Progress* progress_;
  NoProgress unseen_;
  HandshakeFolder handshake_;
  Fetch fetch_;
  fs::path program_, cache_, stateFile_, run_;
  CheckState state_;
  bool fromMenu_;
  bool cancelled_ = false;
};

}  // namespace

int RunHandshakeCheck(Progress& progress, bool fromMenu) {
  fs::path folder = HandshakeFolderPath();
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) {
    std::fputs(
        "updprobe: Kelmora starts this program for its update check; to install data by hand, use "
        "updprobe --install FILE\n",
        stderr);
    return kUsage;
  }
  return Run(progress, folder, fromMenu).Go();
}

}  // namespace updprobe
