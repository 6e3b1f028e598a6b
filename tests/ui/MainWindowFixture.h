// A main window on a small national file in a scratch program folder, shown and active, with
// message boxes and quit requests recorded; and the user's gestures on its controls.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/NationalFile.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScratchFolder.h"
#include "ui/Unit1.h"

class QAbstractButton;
class QComboBox;

// 北海道 with two cities, the first holding one code on three rows; 東京都 with one city.
const std::vector<NationalRow>& TestRows();

class MainWindowFixture {
 public:
  // nationalFile: the bytes of data/KEN_ALL.CSV, or nothing for a data folder without it.
  // folderName: the program folder's name (UTF-8) in the scratch folder; empty for the scratch
  // folder itself.
  explicit MainWindowFixture(std::optional<std::string> nationalFile = NationalFile(TestRows()),
                             std::string_view folderName = {});
  ~MainWindowFixture();

  // The store's prefecture folder as UTF-8 text, noted when the window was made.
  std::string PrefectureFolder() const { return prefectureFolder; }
  // name: the prefecture as the file system spells it (UTF-8).
  std::string PrefectureFile(const std::string& name) const { return PrefectureFolder() + "/" + name + ".dat"; }

  ScratchFolder folder;
  std::string programFolder;  // UTF-8
  Recorders recorders;
  std::unique_ptr<TForm1> form;
  std::string prefectureFolder;
};

// Opens the list, walks to the item with the keyboard and takes it with Return, as a user
// does; false if the list is not usable or has no such item.
bool Choose(QComboBox* list, const QString& item);
void Click(QAbstractButton* button);

// One gesture on the window, written as the tests' tables write it:
//   "pref NAME", "city NAME", "town NAME" choose in ComboBox1, 2, 3;
//   "radio1", "radio2" click a radio button; "type TEXT" types into Edit1; "backspace";
//   "search" clicks Button1; "copy" clicks Button2.
bool Perform(TForm1& form, const QString& gesture);
bool PerformAll(TForm1& form, const QStringList& gestures);

// The items of a drop-down list.
QStringList Items(const QComboBox* list);
