/*
 * Carries out the launcher's run, which does its work only while a handshake folder exists. The
 * steps before the window search throw when they fail, and RunLauncher alone catches, shows the
 * report and returns 1. The message box comes before the path file is read, so trouble with that
 * file is reported after the user has heard of the update.
 */
#include "Launcher.h"

#include <filesystem>
#include <string>

#include "PathFile.h"
#include "platform/ExceptionReport.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/OwnedFile.h"
#include "platform/Process.h"
#include "platform/ProgramNames.h"
#include "platform/RuntimeFolder.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// The path file is read only when this user made it and the folder holding it, neither a link:
// another user's file or a link could send the launcher to a program of someone else's choosing.
// A refused one is reported as refused, with the entry and the reason.
std::u16string ReadFirstLine(const fs::path& folder) {
  platform::Result<std::string> bytes = platform::ReadOwnedFile(folder, platform::kPathFileName);
  if (!bytes) {
    fs::path file = folder / platform::kPathFileName;
    // The failed read is explained by checking again, folder first: the file is checked only once
    // the folder proves to be the user's own, so refused names the entry that check describes.
    platform::EntryCheck check = platform::CheckOwnEntry(folder, platform::EntryKind::Folder);
    fs::path refused = folder;
    if (check == platform::EntryCheck::Own) {
      check = platform::CheckOwnEntry(file, platform::EntryKind::File);
      refused = file;
    }
    // Own or Missing means that ownership was not the obstacle, so the error of the read itself is
    // reported; a missing folder ends here too, under the file's path.
    if (check == platform::EntryCheck::Own || check == platform::EntryCheck::Missing)
      throw platform::EFOpenError(file, bytes.Error());
    throw platform::Exception(u"ファイル \"" + platform::PathText(file) + u"\" の読み込みを拒否しました。" +
                              platform::DistrustText(refused, check));
  }
  return FirstLine(*bytes);
}

void SearchAndRaise(platform::TopLevelWindows& windows, const std::function<void()>& pause) {
  // A window that never appears is no failure: 100 searches with the 100 ms pause from main give
  // up after about 10 s, and RunLauncher still returns 0.
  for (int search = 0; search < kWindowSearches; ++search) {
    platform::WindowHandle window = windows.Find(platform::kMainWindowTitle);
    if (window != platform::kNoWindow) {
      windows.BringToFront(window);
      return;
    }
    pause();
  }
}

}  // namespace

int RunLauncher(platform::TopLevelWindows& windows, const std::function<void()>& pause) {
  try {
    fs::path own = platform::ExtractFileDir(platform::ProgramFileName());
    if (!platform::SetCurrentFolder(own))
      throw platform::Exception(u"フォルダー \"" + platform::PathText(own) + u"\" に移動できません。");
    platform::Result<fs::path> folder = platform::HandshakeFolderPath();
    if (!folder || !platform::IsFolder(*folder)) return 0;
    platform::ShowMessageBox({platform::kNoWindow,
                              u"「Kelmora」の更新が完了しました！\r\n最新の「Kelmora」を起動します。", u"情報",
                              platform::MessageIcon::Information, true});
    fs::path program = platform::PathFromText(ReadFirstLine(*folder) + char16_t(platform::kPathDelimiter) + u"Kelmora" +
                                              platform::kProgramSuffix);
    if (!platform::StartProgram(program))
      throw platform::Exception(u"プログラム \"" + platform::PathText(program) + u"\" を起動できません。");
    SearchAndRaise(windows, pause);
    return 0;
  } catch (const platform::Exception& error) {
    platform::ShowExceptionReport(error.Message(), platform::kNoWindow);
  } catch (const std::exception& error) {
    // Standard exceptions carry narrow text, which is taken as UTF-8 for the report.
    platform::ShowExceptionReport(platform::Utf8ToUnicode(error.what()), platform::kNoWindow);
  }
  return 1;
}

}  // namespace launcher
