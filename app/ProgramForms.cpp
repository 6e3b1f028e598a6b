/*
 * Builds the two forms, publishes each through its global pointer, and gives the main window a
 * callback that translates the handshake's answer into the window's own result type.
 */
#include "ProgramForms.h"

#include <QCoreApplication>
#include <QDir>

#include "Handshake.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

void EnterProgramFolder() { QDir::setCurrent(QCoreApplication::applicationDirPath()); }

ProgramForms::ProgramForms() {
  form_ = std::make_unique<TForm1>(nullptr);
  Form1 = form_.get();
  // The window's menu runs the update handshake of the program's entry.
  Form1->SetUpdateCheck([] {
    switch (app::CheckForUpdate()) {
      case app::MenuCheck::Update:
        return UpdateCheckResult::Update;
      case app::MenuCheck::NoUpdate:
        return UpdateCheckResult::NoUpdate;
      case app::MenuCheck::Failed:
        break;
    }
    return UpdateCheckResult::Failed;
  });
  about_ = std::make_unique<TAboutBox>(nullptr);
  AboutBox = about_.get();
  Form1->show();
}

ProgramForms::~ProgramForms() {
  // Each global is cleared before its form is destroyed, in the reverse order of creation.
  AboutBox = nullptr;
  about_.reset();
  Form1 = nullptr;
  form_.reset();
}
