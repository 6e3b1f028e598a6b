/*
 * Picks the user's private runtime folder and words the reasons when there is none. The session's
 * folder is tried first, then the user's own folder in the shared one; either is returned only
 * after CheckOwnEntry finds it Own. HandshakeFolderPath appends the handshake folder's name to the
 * outcome.
 */
#include "RuntimeFolder.h"

#include "FileSystem.h"
#include "ProgramNames.h"

namespace platform {

std::u16string DistrustText(const std::filesystem::path& path, EntryCheck check) {
  const char16_t* what = nullptr;
  switch (check) {
    case EntryCheck::Own:
      return {};
    case EntryCheck::Missing:
      what = u"見つかりません。";
      break;
    case EntryCheck::Link:
      what = u"シンボリック リンクです。";
      break;
    case EntryCheck::NotAFolder:
      what = u"フォルダーではありません。";
      break;
    case EntryCheck::NotAFile:
      what = u"通常のファイルではありません。";
      break;
    case EntryCheck::OtherOwner:
      what = u"ほかのユーザーが所有しています。";
      break;
    case EntryCheck::OpenToOthers:
      what = u"ほかのユーザーもアクセスできます。";
      break;
    case EntryCheck::Unreachable:
      what = u"状態を調べられません。";
      break;
  }
  return u"\"" + PathText(path) + u"\" は" + what;
}

Result<std::filesystem::path> FindRuntimeFolder(const std::filesystem::path& session,
                                                const std::filesystem::path& shared) {
  // Collects why the session's folder was turned down, so that a failure of the fallback reports
  // both; dropped when the fallback succeeds.
  std::u16string problem;
  if (!session.empty()) {
    if (!session.is_absolute()) {
      problem = u"\"" + PathText(session) + u"\" は絶対パスではありません。\n";
    } else {
      EntryCheck check = CheckOwnEntry(session, EntryKind::PrivateFolder);
      if (check == EntryCheck::Own) return session;
      problem = DistrustText(session, check) + u"\n";
    }
  }
  Result<std::string> name = UserRuntimeFolderName();
  if (shared.empty() || !name) return Failure{problem + u"本人だけが使える一時フォルダーを用意できません。"};
  std::filesystem::path fallback = shared / *name;
  // An entry that exists already is checked as found.
  static_cast<void>(CreatePrivateFolder(fallback));
  // This check decides, whatever CreatePrivateFolder returned: a private folder left by an earlier
  // start passes, a link in its place does not.
  EntryCheck check = CheckOwnEntry(fallback, EntryKind::PrivateFolder);
  if (check == EntryCheck::Own) return fallback;
  return Failure{problem + DistrustText(fallback, check) + u"\n本人だけが使える一時フォルダーを用意できません。"};
}

// Joins the path only; the handshake folder itself is neither created nor checked here.
Result<std::filesystem::path> HandshakeFolderPath() {
  Result<std::filesystem::path> folder = PrivateRuntimeFolder();
  if (!folder) return folder.Why();
  return *folder / kHandshakeFolderName;
}

}  // namespace platform
