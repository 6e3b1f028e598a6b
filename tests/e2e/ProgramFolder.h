// A program folder as a user has it, in a scratch folder: Kelmora with a small national file,
// the stand-in checker as sub_program/updprobe and the launcher; beside it a temporary folder
// of its own, where the guard and the handshake folder live, and the checker's plan and log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

class ProgramFolder {
 public:
  ProgramFolder();

  std::string Program() const { return scratch_ / "program"; }
  std::string Temp() const { return scratch_ / "temp"; }
  std::string Handshake() const { return Temp() + "/kelmora"; }

  // The checker's answers to its next starts, each "ANSWER DELAY_MS" (see the stand-in).
  void PlanChecker(const std::vector<std::string>& answers) const;
  // What the checker did, one line per thing; empty if it never ran.
  std::vector<std::string> CheckerLog() const;
  // Takes the checker out of the program folder, or puts it back.
  void SetCheckerPresent(bool present) const;
  // True once no Kelmora of this temporary folder runs any more.
  bool GuardFree() const;
  // Sends signal to every running checker of this program folder; false when none runs.
  bool SignalChecker(int signal) const;

  // After an announced update, the checker plays the installing side: once the old Kelmora has
  // ended it names this program folder in my_app_save_path.dat and starts its launcher.
  void InstallAfterUpdate() { install_ = true; }

  // The environment the programs run with: this temporary folder, and the checker's settings.
  ChildProcess::Environment Environment() const;
  std::unique_ptr<ChildProcess> StartKelmora() const;
  std::unique_ptr<ChildProcess> StartLauncher() const;

 private:
  ScratchFolder scratch_;
  bool install_ = false;
};
