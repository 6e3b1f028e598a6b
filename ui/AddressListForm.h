// The address list window: a list of addresses (or codes) pasted from a spreadsheet or opened
// from a file, converted beside the window into codes (or addresses, or a check of one against
// the other), shown row by row with a verdict in words, and copied back or saved as CSV.
// The conversion runs on a thread of its own with a progress bar and a cancel button, so that
// a list of 100,000 rows never holds the window.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>

#include "addresslist/Output.h"
#include "addresslist/TableWriting.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QThread;
class TAddressListModel;

class TAddressListForm : public QDialog {
  Q_OBJECT

 public:
  // makeLookup builds the reader; it runs on the conversion's thread, once, at the first
  // conversion.
  using LookupMaker = std::function<std::unique_ptr<const addresslist::Lookup>()>;
  TAddressListForm(QWidget* Owner, LookupMaker makeLookup);
  ~TAddressListForm() override;

  void PasteTable();
  void OpenFile();
  void StartConversion();
  void CancelConversion();
  void CopyRows();
  void SaveCsv();
  bool Converting() const { return worker_ != nullptr; }

  // The file dialogs, a seam for tests: the chosen path, or empty when cancelled.
  std::function<QString()> ChooseInputFile;
  std::function<QString(const QString& suggestion)> ChooseOutputFile;

  QPushButton* PasteButton;
  QPushButton* OpenButton;
  QCheckBox* HeaderCheck;
  QLabel* DirectionLabel;
  QComboBox* DirectionBox;
  QLabel* AddressColumnsLabel;
  QListWidget* AddressColumnsList;
  QLabel* CodeColumnLabel;
  QComboBox* CodeColumnBox;
  QPushButton* ConvertButton;
  QPushButton* CancelButton;
  QProgressBar* ProgressBar;
  QLabel* RowsLabel;
  QTableView* RowsView;
  QCheckBox* NeedsLookCheck;
  QLabel* OutputColumnsLabel;
  QListWidget* OutputColumnsList;
  QLabel* CodeFormLabel;
  QComboBox* CodeFormBox;
  QCheckBox* WithInputCheck;
  QPushButton* CopyButton;
  QLabel* EncodingLabel;
  QComboBox* EncodingBox;
  QPushButton* SaveButton;
  QPushButton* CloseButton;
  QLabel* CountsLabel;

  TAddressListModel* Model;
  QSortFilterProxyModel* Filter;

 signals:
  void ConversionFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadTable(const std::u16string& text, const QString& sourceFile);
  void FillColumnChoices();
  void DirectionChanged();
  void FillOutputColumns();
  void Finish(std::vector<addresslist::RowResult> results, std::shared_ptr<const addresslist::Lookup> lookup);
  void UpdateCounts();
  void UpdateControls();
  addresslist::Columns ChosenColumns() const;
  addresslist::OutputOptions ChosenOutput() const;
  bool IsSourceFile(const QString& path) const;
  bool Ask(const QString& question);  // true when the user answers yes
  void ShowMessage(const QString& text, bool error);

  LookupMaker makeLookup_;
  std::shared_ptr<const addresslist::Lookup> lookup_;
  QString sourceFile_;  // the file the list came from, written over only when the user says so
  QThread* worker_ = nullptr;
  std::shared_ptr<std::atomic<bool>> cancel_;
};
