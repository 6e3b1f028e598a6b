// The update handshake: Kelmora starts the update checker sub_program/updprobe and waits on the
// folder kelmora in the user's private runtime folder, which the checker removes when there is
// no update and in which it creates update when the program must end for one. A folder found at
// start-up was left by a finished update (or by a checker that never ran) and is deleted.
#pragma once

#include <filesystem>

namespace app {

// What the waits need from the window system around them.
class HandshakeHost {
 public:
  virtual ~HandshakeHost() = default;
  // Handles the pending window events, then waits for the next one, or for a change in the folder
  // that holds the handshake folder (its deletion), but never longer than 50 ms: a wait must not
  // keep a processor busy. An update announced inside the folder is seen when the wait ends.
  virtual void ProcessMessages(const std::filesystem::path& folder) = 0;
  // After a check at start-up: the program is to come to the front.
  virtual void BringToFront() = 0;
};

// The host in use; nullptr puts back one without windows, which only sleeps between the tests.
void SetHandshakeHost(HandshakeHost* host);

// The check at start-up, before any window exists. False when an update is coming and the
// program must end at once; every failure before the wait only skips the check.
bool StartupHandshake();

enum class MenuCheck { NoUpdate, Update, Failed };

// The check of the menu command, from the deletion of a leftover folder to the end of the wait.
// Failed when the private runtime folder, the deletion, the creation of the folder or the start of
// the checker failed.
MenuCheck CheckForUpdate();

}  // namespace app
