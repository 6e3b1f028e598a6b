// The keyword window: an entry and the list of hits, which follows every keystroke. Each hit
// shows its code (100-0005) and its address, for a business with its name. Return or a double
// click on a hit shows that code's answer in the main window; the copy command copies the
// selected hits. Only the first kMaxShown hits are listed, with the count of all of them.
// The arrow and page keys in the entry move through the hits, so the hands stay on the keys.
#pragma once

#include <QDialog>
#include <functional>

#include "store/SearchProgram.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TKeywordForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr std::size_t kMaxShown = 200;

  // showCode shows a code's answer in the main window. Opening the form starts the store's
  // index, so that it is ready by the first keystroke or soon after.
  TKeywordForm(QWidget* Owner, SearchProgram& searcher, std::function<void(const QString& code)> showCode);

  void Edit1Change();
  void ShowSelectedCode();
  void CopyHits();

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLabel* Label3;
  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QAction* EditCopy1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateButtons();

  SearchProgram& searcher_;
  std::function<void(const QString&)> showCode_;
};
