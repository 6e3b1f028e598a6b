// The update handshake: Kelmora starts the update checker sub_program/updprobe and waits on the
// folder kelmora in the user's private runtime folder, which the checker removes when there is
// no update and in which it creates update when the program must end for one. A folder found at
// start-up was left by a finished update (or by a checker that never ran) and is deleted.
//
// The wait has no time limit while the checker runs. It ends without an answer in two ways: the
// checker has ended without removing the folder or announcing an update (it failed, or it was
// killed), which counts as no update and removes the folder; or the program is asked to end (a
// request to end, its window closed), which leaves the folder to the checker.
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
  // True once the program is to end: the wait then ends at once.
  virtual bool EndRequested() = 0;
};

// The host in use; nullptr puts back one without windows, which only sleeps between the tests.
void SetHandshakeHost(HandshakeHost* host);

// The check at start-up, before any window exists. False when an update is coming, or the program
// was asked to end during the wait, and the program must end at once; every failure before the
// wait only skips the check.
bool StartupHandshake();

enum class MenuCheck { NoUpdate, Update, Failed };

// The check of the menu command, from the deletion of a leftover folder to the end of the wait.
// Failed when the private runtime folder, the deletion, the creation of the folder or the start of
// the checker failed. NoUpdate also when the program is ending: its event loop then ends it.
MenuCheck CheckForUpdate();

}  // namespace app
