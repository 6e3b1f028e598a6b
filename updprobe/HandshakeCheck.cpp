#include "HandshakeCheck.h"

#include <QCoreApplication>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

#include "AboutLine.h"
#include "CacheRun.h"
#include "Candidate.h"
#include "Fetch.h"
#include "Install.h"
#include "KelmoraGuard.h"
#include "SourceRefusal.h"
#include "platform/DurableFile.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/ProgramNames.h"
#include "platform/Utf8.h"
#include "platform/qt/QtTerminationRequests.h"
#include "start/CheckState.h"
#include "start/ExitCode.h"
#include "start/Paths.h"
#include "start/Source.h"
#include "start/StartDecision.h"

namespace updprobe {
namespace fs = std::filesystem;
namespace {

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
    static_cast<void>(platform::DeleteFolderTree(path_));
  }
  void Keep() { kept_ = true; }

 private:
  fs::path path_;
  bool kept_ = false;
};

std::string Utf8(const std::u16string& text) { return platform::UnicodeToUtf8(text); }

std::u16string Text(const fs::path& path) { return platform::PathText(path); }

// For the command in a message: the path as one word of the shell, whatever its characters.
// Windows' command prompt takes it in double quotes, which no Windows file name holds.
std::u16string ShellWord(const fs::path& path) {
  std::u16string text = Text(path), quoted = u"'";
  if constexpr (fs::path::preferred_separator == '\\') return u"\"" + text + u"\"";
  for (char16_t c : text) quoted += c == u'\'' ? std::u16string(u"'\\''") : std::u16string(1, c);
  return quoted + u"'";
}

// One file's part of a run: where it comes from, what the run found, and how that ended. A part
// whose file failed its download or its checks ends alone; the other part goes on.
struct Part {
  Part() = default;
  Part(DataKind ofKind, SourceState& itsState, std::string source)
      : kind(ofKind), state(&itsState), url(std::move(source)) {}

  DataKind kind = DataKind::National;
  SourceState* state = nullptr;
  std::string url;                     // empty: this file has no source and is not checked
  std::optional<Candidate> candidate;  // new data to install
  Validators validators;               // of the candidate
  int code = kDone;
  std::u16string outcome;

  bool New() const { return candidate.has_value(); }
  bool Ready() const { return ZipWaits(*state, url); }
  void End(int endCode, const std::u16string& text) {
    candidate.reset();
    code = endCode;
    outcome = text;
  }
};

class Run {
 public:
  Run(Progress& window, fs::path handshake, bool fromMenu)
      : progress_(&window), handshake_(std::move(handshake)), fromMenu_(fromMenu) {
    window.onCancel = [this] { Cancel(); };
  }

  // From the menu the user always hears how the check ended: new data ends Kelmora and the
  // launcher reports it; any other end is told here, unless the user cancelled.
  int Go() {
    int code = Work();
    if (fromMenu_ && !told_ && !announced_ && code != kCancelled) Answer();
    return code;
  }

 private:
  int Work() {
    // A request to end (TERM, INT, HUP) is a cancel: the run still cleans up before it ends.
    platform::QtTerminationRequests stops([this] { Cancel(); });
    stops.Watch();
    program_ = ProgramFolderPath();
    platform::Result<fs::path> cache = CacheFolderPath();
    parts_ = {Part(DataKind::National, state_.national, SourceUrl(program_)),
              Part(DataKind::Business, state_.business, BusinessSourceUrl(program_))};
    if (!cache) {
      for (Part& part : parts_) part.End(kCheckFailed, u"自分用のキャッシュのフォルダーを使えません");
      return kCheckFailed;
    }
    cache_ = *cache;
    platform::Result<platform::FileLock> checker = TakeCheckerLock(cache_);
    if (!checker) {
      // Another run checks already (the rest of an earlier start's check, or an --install).
      handshake_.Remove();
      if (fromMenu_)
        Tell(u"ほかの更新の確認が実行中です。しばらくしてからもう一度お試しください。",
             platform::MessageIcon::Information);
      return kNotPossible;
    }
    RemoveLeftovers(cache_);
    FinishInterruptedInstall(program_);
    stateFile_ = cache_ / kStateFileName;
    state_ = LoadCheckState(stateFile_);
    platform::Result<CacheRun> run = CacheRun::Make(cache_);
    if (!run) return Finish(kCheckFailed, u"キャッシュのフォルダーに書き込めません");
    run_ = run->Path();
    if (!fromMenu_) {
      // At start-up only what is known already counts: a checked zip that waits is installed
      // now; anything else lets Kelmora's window open at once, and the check goes on unseen.
      if (parts_[0].Ready() || parts_[1].Ready()) return InstallReady();
      handshake_.Remove();
      progress_ = &unseen_;
    }
    std::int64_t now = std::time(nullptr);
    if (!fromMenu_ && CheckedRecently(state_, parts_[0].url, now)) return kDone;
    for (Part& part : parts_)
      if (part.state->url != part.url) {
        *part.state = {};
        part.state->url = part.url;
      }
    for (Part& part : parts_) Check(part, now);
    if (Cancelled() || parts_[0].code == kCancelled || parts_[1].code == kCancelled)
      return Finish(kCancelled, u"キャンセルしました");
    // Only a check that ran to its end counts as the day's: one cancelled or killed is due again.
    state_.checked = now;
    if (!AnyNew()) return Finish();
    if (fromMenu_) return InstallOrTell();
    for (Part& part : parts_)
      if (part.New()) part.outcome = MonthText(part.candidate->month) + u"があります（次の起動で更新します）";
    return Finish();
  }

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

  bool AnyNew() const { return parts_[0].New() || parts_[1].New(); }

  // Asks the part's source; new data that passes the checks waits in the cache, ready.
  void Check(Part& part, std::time_t now) {
    if (part.url.empty()) return;
    if (std::u16string refusal = SourceRefusal(part.url); !refusal.empty()) return part.End(kCheckFailed, refusal);
    SaveCheckState(stateFile_, state_);
    fs::path zip = run_ / ReadyZipPath(cache_, part.kind).filename();
    // The validators describe the data of the program folder that fetched it; another program
    // folder of the same user may hold older data and asks afresh.
    Validators installed;
    if (part.state->program == Utf8Path(program_)) installed = {part.state->etag, part.state->lastModified};
    platform::Result<Fetched> fetched = fetch_.Run(part.url, installed, zip, *progress_);
    if (!fetched || fetched->notModified) {
      // What came goes at once: on a full disk the state must still be saved.
      std::error_code ignored;
      fs::remove(zip, ignored);
    }
    if (fetched && fetched->notModified) return part.End(kDone, u"新しいデータはありません");
    if (fetched.Error() == ECANCELED || Cancelled()) return part.End(kCancelled, u"キャンセルしました");
    if (!fetched) return part.End(kCheckFailed, fetched.Reason());
    Settle(part, PrepareCandidate(part.kind, zip, true, now, run_, program_), fetched->validators, false);
    if (Cancelled()) return part.End(kCancelled, u"キャンセルしました");
    if (!part.New()) return;
    // Kept for the next start, and for the administrator's command when data/ is not ours.
    if (!platform::RenameDurably(zip, ReadyZipPath(cache_, part.kind)))
      return part.End(kCheckFailed, u"キャッシュのフォルダーに書き込めません");
    part.state->ready = true;
    part.state->readyEtag = fetched->validators.etag;
    part.state->readyLastModified = fetched->validators.lastModified;
  }

  // Takes the checked candidate into the part: new data to install, or the end of its check.
  // forget drops a waiting zip that no longer passes.
  void Settle(Part& part, platform::Result<Candidate> candidate, const Validators& validators, bool forget) {
    if (!candidate) {
      if (forget) Forget(part);
      if (candidate.Error() == kFileRefused)
        return part.End(kDataRefused, u"新しいデータを入れませんでした：" + candidate.Reason());
      return part.End(kCheckFailed, candidate.Reason());
    }
    if (candidate->same) {
      Adopt(part, validators);
      return part.End(kDone, u"新しいデータはありません（今のデータと同じです）");
    }
    part.candidate = std::move(*candidate);
    part.validators = validators;
  }

  // Ends the run: every part whose check had not ended, or whose new data was not installed,
  // ends with outcome.
  int Finish(int code, const std::u16string& outcome) {
    for (Part& part : parts_)
      if (!part.url.empty() && (part.outcome.empty() || part.New())) part.outcome = outcome;
    return Save(code);
  }
  // Ends the run as its parts ended: the exit code is the national file's, or the business
  // file's when the national file's is kDone.
  int Finish() { return Save(parts_[0].code != kDone ? parts_[0].code : parts_[1].code); }
  int Save(int code) {
    progress_->Finished();
    for (Part& part : parts_)
      if (!part.outcome.empty()) part.state->outcome = Utf8(part.outcome);
    SaveCheckState(stateFile_, state_);
    return code;
  }

  // The validators now belong to the data that is installed; no zip waits any more.
  void Adopt(Part& part, const Validators& validators) {
    part.state->etag = validators.etag;
    part.state->lastModified = validators.lastModified;
    part.state->program = Utf8Path(program_);
    Forget(part);
  }
  void Forget(Part& part) {
    part.state->ready = false;
    part.state->readyEtag.clear();
    part.state->readyLastModified.clear();
    std::error_code ignored;
    fs::remove(ReadyZipPath(cache_, part.kind), ignored);
  }

  // The zips that an earlier check found, checked again against what is installed now.
  int InstallReady() {
    for (Part& part : parts_) {
      if (!part.Ready()) continue;
      fs::path zip = ReadyZipPath(cache_, part.kind);
      Settle(part, PrepareCandidate(part.kind, zip, true, ModifiedTime(zip), run_, program_),
             {part.state->readyEtag, part.state->readyLastModified}, true);
    }
    if (!AnyNew()) return Finish();
    return InstallOrTell();
  }

  // "2026年12月版", "事業所の個別郵便番号 2026年12月版": what a part brings, for a message.
  static std::u16string Label(const Part& part) {
    std::u16string month = MonthText(part.candidate->month);
    return part.kind == DataKind::National ? month : u"事業所の個別郵便番号 " + month;
  }

  int InstallOrTell() {
    if (CanWriteData(program_)) return Install();
    // Said once for these zips; they stay in the cache for the command.
    std::u16string found, commands;
    for (Part& part : parts_) {
      if (!part.New()) continue;
      found += (found.empty() ? u"" : u"、") + Label(part);
      commands += u"\n" + ShellWord(ProgramPath(program_, platform::kCheckerPath)) + u" --install " +
                  ShellWord(ReadyZipPath(cache_, part.kind));
      part.state->ready = false;
      part.End(kNotPossible,
               MonthText(part.candidate->month) + u"があります（データのフォルダーに書き込めないため未更新）");
    }
    handshake_.Remove();
    progress_->Finished();
    Tell(u"新しい郵便番号データ（" + found + u"）がありますが、フォルダー「" + Text(program_ / "data") +
             u"」に書き込めないため更新できません。\n\n管理者の権限で次のコマンドを実行すると更新できます。" + commands,
         platform::MessageIcon::Information);
    return Finish();
  }

  // Once update exists Kelmora ends; from then on a run that does not install starts it again.
  int Install() {
    progress_->Installing();
    std::error_code error;
    if (!fs::create_directory(handshake_.Path() / platform::kUpdateAnnouncementName, error))
      return Finish(kInstallFailed, u"更新の合図を出せません");
    announced_ = true;
    KelmoraGuard guard = AwaitEndOfKelmora(kKelmoraEnds, [this] { return Cancelled(); });
    if (!guard) {
      handshake_.Remove();
      if (Cancelled()) return Restart(TakeKelmoraGuard(), kCancelled, u"キャンセルしました", {});
      return Finish(kNotPossible, u"「Kelmora」が終了しなかったため更新しませんでした");
    }
    if (Cancelled()) return Restart(std::move(guard), kCancelled, u"キャンセルしました", {});
    // Every program that reads this data/ has it too: a Kelmora of another session, kelmora-query.
    platform::Result<platform::FileLock> data =
        platform::FileLock::OnDataFolder(program_ / "data", platform::LockMode::Exclusive, kKelmoraEnds);
    if (!data)
      return Restart(std::move(guard), kNotPossible, u"ほかのプログラムがデータを使っているため更新しませんでした", {});
    NewData files;
    if (parts_[0].New()) files = {parts_[0].candidate->file, parts_[0].candidate->month, {}};
    if (parts_[1].New()) files.business = parts_[1].candidate->file;
    platform::Result<> installation = InstallDataFiles(program_, files, [this] { return Cancelled(); });
    if (!installation && cancelled_) return Restart(std::move(guard), kCancelled, u"キャンセルしました", {});
    if (!installation)
      return Restart(std::move(guard), kInstallFailed, u"新しいデータを入れられませんでした：" + installation.Reason(),
                     u"郵便番号データを更新できませんでした。\n" + installation.Reason() +
                         u"\n\nこれまでのデータで「Kelmora」を起動します。");
    for (Part& part : parts_) {
      if (!part.New()) continue;
      Adopt(part, part.validators);
      part.End(kDone, MonthText(part.candidate->month) + u"に更新しました");
    }
    int code = Finish();
    data->Unlock();
    platform::Result<> pathWritten = WritePathFile(handshake_.Path(), program_);
    guard->Release();
    // Without the path file the launcher cannot find Kelmora: start it here instead.
    if (pathWritten) {
      handshake_.Keep();
      fs::path launcher = ProgramPath(program_, platform::kLauncherProgram);
      if (platform::StartProgram(launcher)) return code;
      Tell(u"\"" + Text(launcher) + u"\" を起動できません。「Kelmora」を直接起動します。",
           platform::MessageIcon::Error);
    }
    handshake_.Remove();
    StartKelmora();
    return code;
  }

  // Kelmora is started again; when it cannot be, the user is told, since nothing else will start it.
  void StartKelmora() {
    fs::path kelmora = ProgramPath(program_, platform::kKelmoraProgram);
    if (!platform::StartProgram(kelmora))
      Tell(u"\"" + Text(kelmora) + u"\" を起動できません。", platform::MessageIcon::Error);
  }

  // Kelmora has ended (guard held) or may have: it is started again on the data it had.
  int Restart(KelmoraGuard guard, int code, const std::u16string& outcome, const std::u16string& message) {
    // Not tried again at every start; the next check fetches it anew.
    if (code == kInstallFailed)
      for (Part& part : parts_)
        if (part.New()) Forget(part);
    Finish(code, outcome);
    handshake_.Remove();
    if (!guard) return code;
    if (!message.empty()) Tell(message, platform::MessageIcon::Error);
    guard->Release();
    StartKelmora();
    return code;
  }

  void Tell(const std::u16string& text, platform::MessageIcon icon) {
    told_ = true;
    platform::ShowMessageBox(
        {platform::kNoWindow, text, icon == platform::MessageIcon::Error ? u"エラー" : u"情報", icon, true});
  }

  // The data is current, naming its edition, or why a file could not be checked: the outcome
  // that --status shows too.
  void Answer() {
    std::u16string text;
    bool current = true;
    for (const Part& part : parts_) {
      if (part.url.empty()) continue;
      std::u16string name = part.kind == DataKind::National ? u"郵便番号データ" : u"事業所の個別郵便番号データ";
      if (!text.empty()) text += u"\n";
      if (part.code == kDone) {
        std::u16string edition = part.kind == DataKind::National ? InstalledDataLine(program_) : u"";
        text += (edition.empty() ? name : edition) + u"は最新です。";
        continue;
      }
      current = false;
      text += name + (part.code == kCheckFailed ? u"の最新版を確認できませんでした：" : u"：") + part.outcome;
    }
    Tell(text, current ? platform::MessageIcon::Information : platform::MessageIcon::Error);
  }

  Progress* progress_;
  NoProgress unseen_;
  HandshakeFolder handshake_;
  Fetch fetch_;
  fs::path program_, cache_, stateFile_, run_;
  CheckState state_;
  std::array<Part, 2> parts_{};  // the national file's, the business file's
  bool fromMenu_;
  bool cancelled_ = false;
  bool told_ = false;       // a message box has told the user how the run went
  bool announced_ = false;  // update exists: Kelmora ends, and the launcher tells the user
};

}  // namespace

int RunHandshakeCheck(Progress& progress, bool fromMenu) {
  platform::Result<fs::path> folder = HandshakeFolderPath();
  std::error_code error;
  if (!folder || !fs::is_directory(*folder, error)) {
    std::fputs(
        "updprobe: Kelmora starts this program for its update check; to install data by hand, use "
        "updprobe --install FILE\n",
        stderr);
    return kUsage;
  }
  return Run(progress, *folder, fromMenu).Go();
}

}  // namespace updprobe
