#include "Launcher.h"

#include <string>

#include "PathFile.h"
#include "platform/AnsiText.h"
#include "platform/ExceptionReport.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/OwnedFile.h"
#include "platform/Process.h"

namespace launcher {
namespace {

constexpr char kPathFileName[] = "my_app_save_path.dat";

std::filesystem::path HandshakeFolder() {
  std::filesystem::path temp = platform::TempFolderPath();
  return temp.empty() ? temp : temp / "kelmora";
}

// The handshake folder sits in a folder that other users may write to, so the path file is
// read only when this user made it and the folder holding it.
std::u16string ReadFirstLine(const std::filesystem::path& folder) {
  std::string bytes;
  if (int errnum = platform::ReadOwnedFile(folder, kPathFileName, bytes))
    throw platform::EFOpenError(folder / kPathFileName, errnum);
  return FirstLine(bytes);
}

void SearchAndRaise(platform::TopLevelWindows& windows, const std::function<void()>& pause) {
  for (int search = 0; search < kWindowSearches; ++search) {
    platform::WindowHandle window = windows.Find(u"Kelmora");
    if (window != platform::kNoWindow) {
      windows.BringToFront(window);
      return;
    }
    pause();
  }
}

}  // namespace

int RunLauncher(platform::TopLevelWindows& windows, const std::function<void()>& pause) {
  // Kept outside the guard: a failure starts whatever had been built of it.
  std::u16string programPath;
  try {
    platform::SetCurrentFolder(platform::ExtractFileDir(platform::ProgramFileName()));
    std::filesystem::path folder = HandshakeFolder();
    if (!platform::IsFolder(folder)) return 0;
    platform::ShowMessageBox({platform::kNoWindow,
                              u"「Kelmora」の更新が完了しました！\r\n最新の「Kelmora」を起動します。", u"情報",
                              platform::MessageIcon::Information, true});
    programPath = ReadFirstLine(folder) + char16_t(platform::kPathDelimiter) + u"Kelmora" + platform::kProgramSuffix;
    platform::StartProgram(programPath);
    SearchAndRaise(windows, pause);
    return 0;
  } catch (const platform::Exception& error) {
    platform::ShowExceptionReport(error.Message(), platform::kNoWindow);
  } catch (...) {
  }
  platform::StartProgram(programPath);
  return 1;
}

}  // namespace launcher
