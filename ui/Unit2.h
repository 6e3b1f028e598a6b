// The about box: product name, version and database information (from data/about.dat, read
// once when the box is made), and the copyright notice. Shown modally by the main window.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // Reads data/about.dat relative to the working folder, which the program sets to its own.
  explicit TAboutBox(QWidget* Owner);

  QFrame* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Comments;
  QLabel* Copyright;
  QPushButton* OKButton;
};

extern TAboutBox* AboutBox;
