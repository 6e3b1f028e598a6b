#include "ProgramForms.h"

#include <QCoreApplication>
#include <QDir>

#include "ui/Unit1.h"
#include "ui/Unit2.h"

void EnterProgramFolder() { QDir::setCurrent(QCoreApplication::applicationDirPath()); }

ProgramForms::ProgramForms() {
  form_ = std::make_unique<TForm1>(nullptr);
  Form1 = form_.get();
  about_ = std::make_unique<TAboutBox>(nullptr);
  AboutBox = about_.get();
  Form1->show();
}

ProgramForms::~ProgramForms() {
  AboutBox = nullptr;
  about_.reset();
  Form1 = nullptr;
  form_.reset();
}
