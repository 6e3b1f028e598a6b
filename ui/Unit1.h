// The main window: address search through three drop-down lists, postal code search through a
// seven-digit entry, the result and its copy, with the menu bar and the tool bar. It owns the
// postal data store from its construction to its destruction.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Window.h"
#include "store/SearchProgram.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
class TAddressListForm;
class TKeywordForm;

// What the update check of the menu found; the program's entry runs the check.
enum class UpdateCheckResult { Update, NoUpdate, Failed };

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The store reads data/KEN_ALL.CSV in the program's folder.
  explicit TForm1(QWidget* Owner);
  // The same with the folder that holds data/ given, for tests and tools.
  TForm1(QWidget* Owner, std::filesystem::path baseDir);
  ~TForm1() override;

  // Event handlers. The controls' signals reach them through Run, for the user's changes only.
  void FormDestroy();
  void Exit1Click();
  // Opens the keyword window (and makes it once).
  void Find1Click();
  void ListConversion1Click();
  // Shows the addresses of code in code mode, as if it had been typed and searched.
  void ShowAddressesOf(const QString& code);
  void About1Click();
  // The update check of the menu; defined in LatestEdition.cpp. It runs the check that the
  // program's entry gave (SetUpdateCheck); without one, it reports the failure.
  void LatestEdition1Click();
  void SetUpdateCheck(std::function<UpdateCheckResult()> check) { updateCheck_ = std::move(check); }
  void RadioButton1Click();
  void RadioButton2Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void Edit1Change();
  void Button1Click();
  void Button2Click();

  // The window's native handle, the owner of its message boxes.
  platform::WindowHandle Handle();

  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* Find1;
  QAction* ListConversion1;
  QAction* N1;
  QAction* Exit1;
  QMenu* Help1;
  QAction* LatestEdition1;
  QAction* N2;
  QAction* About1;
  QToolBar* ToolBar1;
  QToolButton* ToolButton1;
  QToolButton* ToolButton2;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QLabel* Label1;
  QComboBox* ComboBox1;
  QLabel* Label2;
  QComboBox* ComboBox2;
  QLabel* Label3;
  QComboBox* ComboBox3;
  QRadioButton* RadioButton2;
  QLabel* Label4;
  QLineEdit* Edit1;
  QLabel* Label5;
  QFrame* Bevel1;
  QPushButton* Button1;
  QLabel* Label6;
  QPlainTextEdit* Memo1;
  QPushButton* Button2;
  // The context menus hold the standard edit actions of ActionList1 as their items.
  QObject* ActionList1;
  QAction* EditPaste1;
  QAction* EditCopy1;
  QMenu* PopupMenu1;
  QMenu* PopupMenu2;
  std::array<QIcon, 2> ImageList1;

  int LastPrefectureIndex;
  int LastCityIndex;
  std::unique_ptr<SearchProgram> Searcher;
  TKeywordForm* KeywordForm = nullptr;
  TAddressListForm* AddressListForm = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  void CreateToolBar(QWidget* client);
  void CreateSearchControls(QWidget* client);
  void CreateEditActions();
  void ConnectHandlers();
  void Run(void (TForm1::*handler)());
  void ClearResult();
  // Empties and disables the town-area list, and what depends on it.
  void ClearTownAreas();
  void UpdateEditActions();
  // Gives control the keyboard focus, also when a key on a radio button ran the handler: the
  // focus then moves to control once the key has been handled (KeyOnRadioButton).
  void GiveFocus(QWidget* control);
  void KeyOnRadioButton(const std::function<void()>& handleKey);

  QPointer<QWidget> focusAfterKey_;
  std::function<UpdateCheckResult()> updateCheck_;
};

extern TForm1* Form1;
