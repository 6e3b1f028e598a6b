// The program's start between its QApplication and its event loop, for Kelmora and for
// whatever must start exactly as it does (the start-up benchmark's probe).
#pragma once

#include <memory>

class TForm1;
class TAboutBox;

// Makes the program's own folder the working folder: every relative path of the program
// (data/about.dat) is meant from there. A failure is ignored; those paths then fail where used.
void EnterProgramFolder();

// The two forms, created in this order: Form1, the main window, which builds the store, then
// AboutBox. Form1 is shown. Both are destroyed with this object, after the event loop.
class ProgramForms {
 public:
  ProgramForms();
  ProgramForms(const ProgramForms&) = delete;
  ProgramForms& operator=(const ProgramForms&) = delete;
  ~ProgramForms();

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TAboutBox> about_;
};
