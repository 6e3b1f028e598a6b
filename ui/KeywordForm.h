// The keyword window: an entry and the list of hits, which follows every keystroke. Each hit
// shows its code (100-0005) and its address, for a business with its name. Return or a double
// click on a hit shows that code's answer in the main window; the copy command copies the
// selected hits. Only the first kMaxShown hits are listed, with the count of all of them.
// The arrow and page keys in the entry move through the hits, so the hands stay on the keys.
//
// The store builds its index beside the window: until it is ready the window says so and asks
// again on a timer, and lists the hits by itself once it is. The window opens beside the main
// window and stays where the user moves it; it is not kept above the main window, which comes to
// the front with the answer the window sends there.
#pragma once

#include <QDialog>
#include <functional>

#include "store/SearchProgram.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class TKeywordForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr std::size_t kMaxShown = 200;
  // How often the window asks whether the index is ready while it waits for it.
  static constexpr int kIndexPollMilliseconds = 30;

  // showCode shows a code's answer in the main window, the window's owner, and brings it to the front. Opening the form
  // starts the store's index, so that it is ready by the first keystroke or soon after.
  TKeywordForm(QWidget* Owner, SearchProgram& searcher, std::function<void(const QString& code)> showCode);

  // Lists the hits of the entry's text, or says that the index is being built.
  void Search();
  void ShowSelectedCode();
  void CopyHits();
  // Whether the list waits for the index: it fills by itself once the index is ready.
  bool WaitsForIndex() const;

  // The first show places the window beside its owner; later ones leave it where it was. No
  // show makes it a window kept above its owner.
  void setVisible(bool visible) override;

  QLabel* queryLabel;
  QLineEdit* queryEdit;
  QLabel* hitsLabel;
  QLabel* countLabel;
  QListWidget* hitList;
  QPushButton* showButton;
  QPushButton* copyButton;
  QPushButton* closeButton;
  QAction* copyAction;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateButtons();
  // This window's frame placed beside the owner's, on the owner's screen.
  QRect BesideOwner() const;

  SearchProgram& searcher_;
  std::function<void(const QString&)> showCode_;
  QTimer* indexWait_;
  bool placed_ = false;
};
