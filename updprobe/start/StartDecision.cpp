/*
 * Decides whether a start-up run can end at once. EndStartUpCheck returns false at the first sign
 * of work, leaving the handshake folder in place for the program that takes over.
 */
#include "StartDecision.h"

#include <ctime>
#include <system_error>

#include "Paths.h"
#include "Source.h"
#include "platform/DataUpdate.h"
#include "platform/FileSystem.h"
#include "platform/ProgramNames.h"
#include "platform/TopLevelWindows.h"

namespace updprobe {
namespace fs = std::filesystem;

bool ZipWaits(const SourceState& state, const std::string& url) {
  // An empty url means the source is not checked; a zip fetched from a former address does not
  // count.
  return !url.empty() && state.ready && state.url == url;
}

bool CheckedRecently(const CheckState& state, const std::string& nationalUrl, std::int64_t now) {
  // With checked at 1000, 87399 is still recent and 87400 is due.
  return state.national.url == nationalUrl && now >= state.checked && now - state.checked < kCheckInterval;
}

bool EndStartUpCheck(const fs::path& programFolder) {
  platform::Result<fs::path> handshake = HandshakeFolderPath(), cache = CacheFolderPath();
  std::error_code error;
  if (!handshake || !fs::is_directory(*handshake, error) || !cache) return false;
  // An install that was killed is finished before Kelmora reads data/.
  if (fs::exists(programFolder / "data" / platform::kUpdateJournalName, error)) return false;
  CheckState state = LoadCheckState(*cache / kStateFileName);
  std::string national = SourceUrl(programFolder);
  if (ZipWaits(state.national, national) || ZipWaits(state.business, BusinessSourceUrl(programFolder)) ||
      !CheckedRecently(state, national, std::time(nullptr)))
    return false;
  if (platform::OpenTopLevelWindows()->Find(platform::kMainWindowTitle) != platform::kNoWindow) return false;
  // Deleted only after every test has passed, because a false result must leave the folder
  // untouched.
  static_cast<void>(platform::DeleteFolderTree(*handshake));
  return true;
}

}  // namespace updprobe
