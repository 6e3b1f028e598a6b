/*
 * The window that converts a pasted or opened address list, shows the results and copies or saves
 * them. LoadTable puts the parsed text into the model and offers its columns; StartConversion
 * hands copies of the table and choices to a worker thread; Finish, back on the window's thread,
 * gives the results to the model. The worker never touches widgets: progress and results come as
 * queued calls. Handlers that replace the table or use the results check Converting() first, and
 * UpdateControls enables the buttons to match.
 */
#include "AddressListForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include "AddressListModel.h"
#include "CandidateDelegate.h"
#include "FormFont.h"
#include "RunHandler.h"
#include "platform/MessageBox.h"

namespace {

using addresslist::Direction;
using addresslist::OutputColumn;

// The rows listed in a refusal at most; the count of the others follows.
constexpr std::size_t kLackingRowsShown = 10;

// The column whose title holds one of the words, or -1.
int TitledColumn(const addresslist::Row& titles, std::initializer_list<std::u16string_view> words) {
  // The leftmost column wins, whichever word it holds, and a word may be part of a longer title:
  // for the titles 氏名, 現住所, 所在地 and the words 住所 and 所在地 the answer is 1.
  for (std::size_t i = 0; i < titles.size(); ++i)
    for (std::u16string_view word : words)
      if (titles[i].find(word) != std::u16string::npos) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Builds the widgets first and connects them afterwards, so filling the boxes here sets off no
// handler. makeLookup is only stored; the first conversion calls it.
TAddressListForm::TAddressListForm(QWidget* Owner, LookupMaker makeLookup)
    : QDialog(Owner), makeLookup_(std::move(makeLookup)) {
  setObjectName(QStringLiteral("AddressListForm"));
  setWindowTitle(QStringLiteral(u"住所一覧の変換"));
  setFont(FormFont());
  setModal(false);
  resize(860, 600);

  // The two file dialogs are held as replaceable functions. Whatever is put in their place must
  // return an empty string for a cancelled choice, since the callers test for that.
  ChooseInputFile = [this] {
    return QFileDialog::getOpenFileName(this, QStringLiteral(u"住所一覧を開く"), QString(),
                                        QStringLiteral(u"表 (*.csv *.tsv *.txt);;すべてのファイル (*)"));
  };
  ChooseOutputFile = [this](const QString& suggestion) {
    return QFileDialog::getSaveFileName(this, QStringLiteral(u"CSV で保存"), suggestion,
                                        QStringLiteral(u"CSV (*.csv)"));
  };

  auto named = [](QWidget* widget, const char* name, const QString& accessibleName = {}) {
    widget->setObjectName(QString::fromLatin1(name));
    if (!accessibleName.isEmpty()) widget->setAccessibleName(accessibleName);
  };
  // Makes a label whose & shortcut moves the focus to the buddy, so the buddy has to exist before
  // this is called. The accessible name is the text without the mark: "変換(&D)：" becomes "変換(D)：".
  auto label = [this, &named](const char* name, const QString& text, QWidget* buddy) {
    auto* result = new QLabel(text, this);
    named(result, name);
    result->setBuddy(buddy);
    // Widgets that are not text fields get no name from their label: they carry its text.
    QString plain = text;
    buddy->setAccessibleName(plain.remove(u'&'));
    return result;
  };

  PasteButton = new QPushButton(QStringLiteral(u"貼り付け(&V)"), this);
  named(PasteButton, "PasteButton");
  PasteButton->setToolTip(QStringLiteral(u"表計算ソフトでコピーした列や表を貼り付けます (Ctrl+V)"));
  OpenButton = new QPushButton(QStringLiteral(u"ファイルを開く(&O)..."), this);
  named(OpenButton, "OpenButton");
  HeaderCheck = new QCheckBox(QStringLiteral(u"1 行目は見出し(&H)"), this);
  named(HeaderCheck, "HeaderCheck");

  DirectionBox = new QComboBox(this);
  named(DirectionBox, "DirectionBox");
  // The index is cast straight to Direction, so the items must stand in the order of its
  // enumerators. CodeFormBox and EncodingBox are read the same way.
  DirectionBox->addItems({QStringLiteral(u"住所から郵便番号"), QStringLiteral(u"郵便番号から住所"),
                          QStringLiteral(u"郵便番号と住所の照合")});
  DirectionLabel = label("DirectionLabel", QStringLiteral(u"変換(&D)："), DirectionBox);
  AddressColumnsList = new QListWidget(this);
  named(AddressColumnsList, "AddressColumnsList");
  AddressColumnsList->setMaximumHeight(90);
  AddressColumnsLabel = label("AddressColumnsLabel", QStringLiteral(u"住所の列(&A)："), AddressColumnsList);
  AddressColumnsList->setAccessibleDescription(
      QStringLiteral(u"スペースキーで選びます。複数の列はつないで一つの住所にします"));
  CodeColumnBox = new QComboBox(this);
  named(CodeColumnBox, "CodeColumnBox");
  CodeColumnLabel = label("CodeColumnLabel", QStringLiteral(u"郵便番号の列(&Z)："), CodeColumnBox);

  ConvertButton = new QPushButton(QStringLiteral(u"変換(&R)"), this);
  named(ConvertButton, "ConvertButton");
  CancelButton = new QPushButton(QStringLiteral(u"キャンセル"), this);
  named(CancelButton, "CancelButton");
  ProgressBar = new QProgressBar(this);
  named(ProgressBar, "ProgressBar", QStringLiteral(u"変換の進み具合"));
  ProgressBar->setFormat(QStringLiteral(u"%v / %m 行"));

  Model = new TAddressListModel(this);
  Filter = new QSortFilterProxyModel(this);
  Filter->setSourceModel(Model);
  // The filter sees only this role of column 0. The check box sets the pattern to "1" or to
  // nothing, and an empty pattern lets every row through.
  Filter->setFilterRole(TAddressListModel::NeedsLookRole);
  Filter->setFilterKeyColumn(0);
  // A row whose candidate was just picked stays in view until the filter is applied again.
  Filter->setDynamicSortFilter(false);
  RowsView = new QTableView(this);
  named(RowsView, "RowsView");
  RowsView->setModel(Filter);
  // Tab then leaves the table for the next control and does not walk through its cells.
  RowsView->setTabKeyNavigation(false);
  RowsView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  // The form is asked for at each call, so the candidates follow the current choice in
  // CodeFormBox. That box is created further down; the function must not be called before then.
  RowsView->setItemDelegate(new CandidateDelegate(RowsView, [this](const QString& code) {
    return ListText(addresslist::FormatCode(code.toStdString(), ChosenOutput().codeForm));
  }));
  RowsView->verticalHeader()->setDefaultSectionSize(RowsView->fontMetrics().height() + 6);
  RowsLabel = label("RowsLabel", QStringLiteral(u"一覧(&T)："), RowsView);
  RowsView->setAccessibleDescription(QStringLiteral(u"候補のある行は郵便番号の欄で F2 キーを押して選びます"));
  NeedsLookCheck = new QCheckBox(QStringLiteral(u"確認が必要な行だけ表示(&L)"), this);
  named(NeedsLookCheck, "NeedsLookCheck");

  OutputColumnsList = new QListWidget(this);
  named(OutputColumnsList, "OutputColumnsList");
  OutputColumnsList->setMaximumHeight(90);
  OutputColumnsLabel = label("OutputColumnsLabel", QStringLiteral(u"出力する列(&U)："), OutputColumnsList);
  CodeFormBox = new QComboBox(this);
  named(CodeFormBox, "CodeFormBox");
  CodeFormBox->addItems({QStringLiteral("1000005"), QStringLiteral("100-0005"), QStringLiteral(u"〒100-0005")});
  // Starts with the hyphen form. The box is not connected yet, so the model is not told, and its
  // own initial form has to be the same.
  CodeFormBox->setCurrentIndex(1);
  CodeFormLabel = label("CodeFormLabel", QStringLiteral(u"郵便番号の形(&F)："), CodeFormBox);
  WithInputCheck = new QCheckBox(QStringLiteral(u"元の列も出力(&I)"), this);
  named(WithInputCheck, "WithInputCheck");
  WithInputCheck->setChecked(true);
  CopyButton = new QPushButton(QStringLiteral(u"コピー(&C)"), this);
  named(CopyButton, "CopyButton");
  EncodingBox = new QComboBox(this);
  named(EncodingBox, "EncodingBox");
  EncodingBox->addItems({QStringLiteral(u"UTF-8（BOM 付き）"), QStringLiteral(u"Shift_JIS（CP932）")});
  EncodingLabel = label("EncodingLabel", QStringLiteral(u"文字コード(&E)："), EncodingBox);
  SaveButton = new QPushButton(QStringLiteral(u"CSV で保存(&S)..."), this);
  named(SaveButton, "SaveButton");
  CloseButton = new QPushButton(QStringLiteral(u"閉じる"), this);
  named(CloseButton, "CloseButton");
  CountsLabel = new QLabel(this);
  named(CountsLabel, "CountsLabel");
  // In a dialog Enter presses an auto-default button. With that off, Enter is free for the table's
  // cells, where eventFilter uses it.
  for (QPushButton* button :
       {PasteButton, OpenButton, ConvertButton, CancelButton, CopyButton, SaveButton, CloseButton})
    button->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  auto* input = new QHBoxLayout;
  input->addWidget(PasteButton);
  input->addWidget(OpenButton);
  input->addWidget(HeaderCheck);
  input->addStretch();
  input->addWidget(DirectionLabel);
  input->addWidget(DirectionBox);
  layout->addLayout(input);
  auto* columns = new QGridLayout;
  columns->addWidget(AddressColumnsLabel, 0, 0, Qt::AlignTop);
  columns->addWidget(AddressColumnsList, 0, 1);
  columns->addWidget(CodeColumnLabel, 0, 2, Qt::AlignTop);
  columns->addWidget(CodeColumnBox, 0, 3, Qt::AlignTop);
  columns->setColumnStretch(1, 1);
  layout->addLayout(columns);
  auto* run = new QHBoxLayout;
  run->addWidget(ConvertButton);
  run->addWidget(CancelButton);
  run->addWidget(ProgressBar, 1);
  layout->addLayout(run);
  auto* rowsTitle = new QHBoxLayout;
  rowsTitle->addWidget(RowsLabel);
  rowsTitle->addStretch();
  rowsTitle->addWidget(NeedsLookCheck);
  layout->addLayout(rowsTitle);
  layout->addWidget(RowsView, 1);
  auto* output = new QGridLayout;
  output->addWidget(OutputColumnsLabel, 0, 0, Qt::AlignTop);
  output->addWidget(OutputColumnsList, 0, 1, 2, 1);
  output->addWidget(CodeFormLabel, 0, 2);
  output->addWidget(CodeFormBox, 0, 3);
  output->addWidget(WithInputCheck, 0, 4);
  output->addWidget(EncodingLabel, 1, 2);
  output->addWidget(EncodingBox, 1, 3);
  output->setColumnStretch(1, 1);
  layout->addLayout(output);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CopyButton);
  buttons->addWidget(SaveButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  layout->addWidget(CountsLabel);

  QWidget* order[] = {PasteButton,    OpenButton,   HeaderCheck,    DirectionBox, AddressColumnsList, CodeColumnBox,
                      ConvertButton,  CancelButton, NeedsLookCheck, RowsView,     OutputColumnsList,  CodeFormBox,
                      WithInputCheck, EncodingBox,  CopyButton,     SaveButton,   CloseButton};
  // Each call links one pair, so the pairs must run from the front of the array to make one chain.
  // A new control needs its place in the array, because creation order differs from the order on
  // screen.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Ctrl+V anywhere in the window pastes a list; Ctrl+C copies the rows.
  auto* pasteKey = new QAction(this);
  pasteKey->setShortcut(QKeySequence::Paste);
  addAction(pasteKey);
  auto* copyKey = new QAction(this);
  copyKey->setShortcut(QKeySequence::Copy);
  addAction(copyKey);

  // Runs a member function through RunHandler when the signal comes. The slot takes no arguments,
  // so the checked flag of clicked is dropped.
  auto on = [this](auto* sender, auto signal, void (TAddressListForm::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { RunHandler([this, handler] { (this->*handler)(); }, platform::kNoWindow); });
  };
  on(PasteButton, &QPushButton::clicked, &TAddressListForm::PasteTable);
  on(pasteKey, &QAction::triggered, &TAddressListForm::PasteTable);
  on(OpenButton, &QPushButton::clicked, &TAddressListForm::OpenFile);
  on(ConvertButton, &QPushButton::clicked, &TAddressListForm::StartConversion);
  on(CancelButton, &QPushButton::clicked, &TAddressListForm::CancelConversion);
  on(CopyButton, &QPushButton::clicked, &TAddressListForm::CopyRows);
  on(copyKey, &QAction::triggered, &TAddressListForm::CopyRows);
  on(SaveButton, &QPushButton::clicked, &TAddressListForm::SaveCsv);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  // The model learns of the heading first, because FillColumnChoices reads the titles from it.
  // Refilling also replaces the user's column choices with fresh guesses.
  connect(HeaderCheck, &QCheckBox::toggled, this, [this](bool header) {
    Model->SetHeader(header);
    FillColumnChoices();
  });
  connect(DirectionBox, &QComboBox::currentIndexChanged, this, &TAddressListForm::DirectionChanged);
  connect(NeedsLookCheck, &QCheckBox::toggled, this,
          [this](bool only) { Filter->setFilterFixedString(only ? QStringLiteral("1") : QString()); });
  connect(CodeFormBox, &QComboBox::currentIndexChanged, this, [this] { Model->SetCodeForm(ChosenOutput().codeForm); });
  // Any change the model reports through this signal rewrites the counts line, so text added to
  // that line lasts only until the next one.
  connect(Model, &TAddressListModel::ResultsChanged, this, &TAddressListForm::UpdateCounts);
  RowsView->installEventFilter(this);
  // Direction signals were not connected when the box was filled, so the first list of output
  // columns has to be made here. The input column lists stay empty until a table is loaded.
  FillOutputColumns();
  UpdateControls();
  UpdateCounts();
}

// The worker holds a plain pointer to this window, so it must have ended before the window goes.
// Setting the flag makes its next progress report return false; the wait lasts until the thread
// has returned.
TAddressListForm::~TAddressListForm() {
  if (worker_) {
    cancel_->store(true);
    worker_->wait();
    delete worker_;
  }
}

// Only asks for the stop and does not wait. The window object lives on, and the worker still
// delivers through Finish.
void TAddressListForm::closeEvent(QCloseEvent* event) {
  CancelConversion();
  QDialog::closeEvent(event);
}

// Enter on a code cell with candidates opens them, as F2 does. Only keys the table itself has:
// a key the open list passes up is the list's.
bool TAddressListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RowsView && event->type() == QEvent::KeyPress && QApplication::focusWidget() == RowsView) {
    int key = static_cast<QKeyEvent*>(event)->key();
    QModelIndex current = RowsView->currentIndex();
    // Only an editable cell takes the key. On other cells Enter passes to the dialog's own
    // handling.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (current.flags() & Qt::ItemIsEditable)) {
      RowsView->edit(current);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TAddressListForm::PasteTable() {
  // The shortcut's action stays enabled during a conversion, unlike the button, so the check is
  // needed here too.
  if (Converting()) return;
  // The empty path marks a list without a file: saving then suggests no name and IsSourceFile is
  // false.
  LoadTable(QGuiApplication::clipboard()->text().toStdU16String(), QString());
}

void TAddressListForm::OpenFile() {
  if (Converting()) return;
  QString path = ChooseInputFile();
  // A cancelled choice leaves the current table and its results alone.
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(QStringLiteral(u"%1 を開けませんでした：%2").arg(QDir::toNativeSeparators(path), file.errorString()),
                true);
    return;
  }
  QByteArray bytes = file.readAll();
  // The view points into bytes, which stays alive until the call is over.
  LoadTable(
      addresslist::DecodeTableBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))).text,
      path);
}

// The model must have the new table before the choices are filled, since width, titles and the
// guess at the code column all come from it. UpdateControls comes last because it asks the model
// for rows and results.
void TAddressListForm::LoadTable(const std::u16string& text, const QString& sourceFile) {
  sourceFile_ = sourceFile;
  Model->SetTable(std::make_shared<addresslist::Table>(addresslist::ParseTable(text)), HeaderCheck->isChecked());
  FillColumnChoices();
  ProgressBar->reset();
  UpdateControls();
}

// Offers each input column for address and code and preselects a likely one. The model's columns
// are the input's followed by the result's, so the input width is what remains after taking off
// the result columns of the chosen direction.
void TAddressListForm::FillColumnChoices() {
  const addresslist::Table& rows = Model->Rows();
  int width = Model->columnCount() - static_cast<int>(addresslist::ColumnsOf(ChosenColumns().direction).size());
  addresslist::Row titles = Model->Header() ? rows[0] : addresslist::Row{};
  int addressColumn = std::max(TitledColumn(titles, {u"住所", u"所在地"}), 0);
  int codeColumn = TitledColumn(titles, {u"郵便", u"〒"});
  if (codeColumn < 0 && !rows.empty()) {
    // Without a title, the first column whose first row reads as a code.
    const addresslist::Row& first = rows[Model->Header() ? std::min<std::size_t>(1, rows.size() - 1) : 0];
    // With a heading and nothing below it, the row index is min(1, 0) = 0, so the heading itself
    // is examined and no index runs past the table.
    for (std::size_t i = 0; i < first.size() && codeColumn < 0; ++i)
      if (addresslist::SevenDigits(first[i])) codeColumn = static_cast<int>(i);
  }
  // One column should not be preselected for both. Without titles the address guess is 0; if the
  // codes are also in column 0, the address moves to 1, and for any other shared column it moves
  // to 0. A table of one column keeps both on it.
  if (codeColumn == addressColumn && width > 1) addressColumn = codeColumn == 0 ? 1 : 0;
  AddressColumnsList->clear();
  CodeColumnBox->clear();
  for (int column = 0; column < width; ++column) {
    QString title = Model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // The number tells apart columns with equal or empty titles: the third column titled 住所 reads
    // "列3：住所". The title is filled in last, so a % in it is not taken for a placeholder.
    if (Model->Header()) title = QStringLiteral(u"列%1：%2").arg(column + 1).arg(title);
    // Items are added in column order and none is left out, because ChosenColumns takes an item's
    // row as its column number.
    auto* item = new QListWidgetItem(title, AddressColumnsList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(column == addressColumn ? Qt::Checked : Qt::Unchecked);
    CodeColumnBox->addItem(title);
  }
  // Without a guess the first column is chosen, so the code column may then be the address column
  // as well.
  CodeColumnBox->setCurrentIndex(std::max(codeColumn, 0));
  AddressColumnsList->setCurrentRow(0);
}

// The output columns differ by direction, so their list is rebuilt with every item ticked; columns
// the user had unticked come back.
void TAddressListForm::DirectionChanged() {
  Model->SetDirection(ChosenColumns().direction);
  FillOutputColumns();
  UpdateControls();
}

void TAddressListForm::FillOutputColumns() {
  OutputColumnsList->clear();
  for (OutputColumn column : addresslist::ColumnsOf(ChosenColumns().direction)) {
    auto* item = new QListWidgetItem(ListText(addresslist::ColumnTitle(column)), OutputColumnsList);
    // The row of an item says nothing about its column here, since the list changes with the
    // direction. The enumerator travels with the item and ChosenOutput reads it back.
    item->setData(Qt::UserRole, static_cast<int>(column));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  OutputColumnsList->setCurrentRow(0);
}

// Address columns come in table order, not in the order they were ticked. The code is -1 while the
// box is empty, which StartConversion tests for.
addresslist::Columns TAddressListForm::ChosenColumns() const {
  addresslist::Columns columns;
  columns.direction = static_cast<Direction>(DirectionBox->currentIndex());
  for (int row = 0; row < AddressColumnsList->count(); ++row)
    if (AddressColumnsList->item(row)->checkState() == Qt::Checked) columns.address.push_back(row);
  columns.code = CodeColumnBox->currentIndex();
  return columns;
}

// Read afresh at each copy or save, so changing the output options needs no new conversion.
addresslist::OutputOptions TAddressListForm::ChosenOutput() const {
  addresslist::OutputOptions options;
  for (int row = 0; row < OutputColumnsList->count(); ++row)
    if (OutputColumnsList->item(row)->checkState() == Qt::Checked)
      options.columns.push_back(static_cast<OutputColumn>(OutputColumnsList->item(row)->data(Qt::UserRole).toInt()));
  options.codeForm = static_cast<addresslist::CodeForm>(CodeFormBox->currentIndex());
  options.withInput = WithInputCheck->isChecked();
  return options;
}

// Checks the choices, then starts the worker with copies of all it needs. A column is demanded
// only where the direction uses it: addresses for all but code to address, codes for all but
// address to code.
void TAddressListForm::StartConversion() {
  if (Converting() || Model->rowCount() == 0) return;
  addresslist::Columns columns = ChosenColumns();
  if (columns.direction != Direction::CodeToAddress && columns.address.empty()) {
    ShowMessage(QStringLiteral(u"住所の列を選んでください。"), false);
    return;
  }
  if (columns.direction != Direction::AddressToCode && columns.code < 0) {
    ShowMessage(QStringLiteral(u"郵便番号の列を選んでください。"), false);
    return;
  }
  // The worker gets its own share of everything it reads; the window may change the model meanwhile.
  auto table = std::make_shared<addresslist::Table>(Model->Rows());
  // Skips the heading row when converting.
  std::size_t first = Model->Header() ? 1 : 0;
  ProgressBar->setRange(0, Model->rowCount());
  ProgressBar->setValue(0);
  // A new flag for each run, shared with the worker. A cancel that came after the last run ended
  // thus cannot stop this one.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  worker_ = QThread::create(
      [this, table, first, columns, cancel = cancel_, lookup = lookup_, makeLookup = makeLookup_]() mutable {
        // The lookup is made on the worker's thread, so makeLookup must be fit to run there.
        // Finish keeps it in lookup_, and later runs start with it ready.
        if (!lookup) lookup = makeLookup();
        std::vector<addresslist::RowResult> results =
            addresslist::ConvertRows(*lookup, *table, first, columns, [this, &cancel](std::size_t done) {
              // Called on the worker's thread, so the bar is set by a call queued to the window's
              // thread. The return value turns false once the flag is set.
              QMetaObject::invokeMethod(
                  this, [this, done] { ProgressBar->setValue(static_cast<int>(done)); }, Qt::QueuedConnection);
              return !cancel->load();
            });
        // Queued after all progress calls from the same thread, and Qt delivers them in that
        // order, so no late progress value can overwrite what Finish sets.
        QMetaObject::invokeMethod(
            this, [this, results = std::move(results), lookup]() mutable { Finish(std::move(results), lookup); },
            Qt::QueuedConnection);
      });
  UpdateControls();
  worker_->start();
  UpdateControls();
}

void TAddressListForm::CancelConversion() {
  // There is no flag before the first conversion. Setting one twice, or after the run, does no
  // harm.
  if (cancel_) cancel_->store(true);
}

// Ends a run on the window's thread, whether complete or cancelled. A cancelled run hands over the
// rows it did, and they are shown like any others.
void TAddressListForm::Finish(std::vector<addresslist::RowResult> results,
                              std::shared_ptr<const addresslist::Lookup> lookup) {
  // This call was queued from inside the thread's function, which may not have returned yet; the
  // thread object must not be deleted before it has.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  lookup_ = std::move(lookup);
  // A cancel that came too late to cut anything short does not count: with 500 rows and 500
  // results the run is complete, with 499 it was cancelled.
  bool cancelled = cancel_->load() && results.size() < static_cast<std::size_t>(Model->rowCount());
  ProgressBar->setValue(static_cast<int>(results.size()));
  Model->SetResults(std::move(results));
  // The filter does not follow changes by itself, so new results need this to be sorted into shown
  // and hidden rows.
  Filter->invalidate();
  UpdateControls();
  // Put in front only after SetResults and its count update, which would otherwise replace it.
  if (cancelled) CountsLabel->setText(QStringLiteral(u"キャンセルしました。") + CountsLabel->text());
  emit ConversionFinished();
}

void TAddressListForm::UpdateCounts() {
  addresslist::Counts counts = addresslist::CountResults(Model->Results());
  const std::vector<addresslist::RowResult>& results = Model->Results();
  QString text = QStringLiteral(u"%1 行").arg(Model->rowCount());
  // Before a conversion only the number of rows is shown.
  if (!results.empty()) {
    auto verdict = [&counts](address::Verdict v) { return counts.verdicts[static_cast<std::size_t>(v)]; };
    text += QStringLiteral(u"　一致 %1　候補あり %2　市区町村まで %3　不明 %4")
                .arg(verdict(address::Verdict::Match))
                .arg(verdict(address::Verdict::Ambiguous))
                .arg(verdict(address::Verdict::City))
                .arg(verdict(address::Verdict::None));
    if (counts.picked > 0) text += QStringLiteral(u"（うち選択済み %1）").arg(counts.picked);
    // One direction holds for a whole run, so the first result tells whether agreement was asked
    // for.
    if (results.front().agreement != addresslist::Agreement::NotAsked) {
      auto agreement = [&counts](addresslist::Agreement a) { return counts.agreements[static_cast<std::size_t>(a)]; };
      text += QStringLiteral(u"　照合：一致 %1　不一致 %2　判定できず %3")
                  .arg(agreement(addresslist::Agreement::Agrees))
                  .arg(agreement(addresslist::Agreement::Differs))
                  .arg(agreement(addresslist::Agreement::Undecided));
    }
  }
  CountsLabel->setText(text);
  CountsLabel->setAccessibleName(text);
}

// Has to be called after anything that changes the direction, the table, the results or the
// running state. Output options and the filter box are left enabled during a run, because the
// worker does not use them.
void TAddressListForm::UpdateControls() {
  bool idle = !Converting();
  bool rows = Model->rowCount() > 0;
  Direction direction = static_cast<Direction>(DirectionBox->currentIndex());
  for (QWidget* widget : {static_cast<QWidget*>(PasteButton), static_cast<QWidget*>(OpenButton),
                          static_cast<QWidget*>(HeaderCheck), static_cast<QWidget*>(DirectionBox)})
    widget->setEnabled(idle);
  AddressColumnsList->setEnabled(idle && direction != Direction::CodeToAddress);
  CodeColumnBox->setEnabled(idle && direction != Direction::AddressToCode);
  ConvertButton->setEnabled(idle && rows);
  CancelButton->setEnabled(!idle);
  bool results = !Model->Results().empty();
  CopyButton->setEnabled(idle && results);
  SaveButton->setEnabled(idle && results);
}

void TAddressListForm::CopyRows() {
  // Ctrl+C arrives here even while the button is disabled.
  if (Converting() || Model->Results().empty()) return;
  addresslist::Table rows = Model->Output(ChosenOutput());
  // Both forms go in one object, so the program pasted into can take the one it understands. The
  // clipboard takes ownership of it.
  auto* data = new QMimeData;
  data->setText(ListText(addresslist::ClipboardText(rows)));
  data->setHtml(ListText(addresslist::ClipboardHtml(rows)));
  QGuiApplication::clipboard()->setMimeData(data);
}

void TAddressListForm::SaveCsv() {
  if (Converting() || Model->Results().empty()) return;
  auto encoding = static_cast<addresslist::CsvEncoding>(EncodingBox->currentIndex());
  addresslist::CsvFile csv = addresslist::EncodeCsv(Model->Output(ChosenOutput()), encoding);
  // Tested before a path is asked for, so nobody chooses a file for a save that is then refused.
  if (!csv.lacking.empty()) {
    QString rows;
    for (std::size_t i = 0; i < csv.lacking.size() && i < kLackingRowsShown; ++i)
      rows += QStringLiteral(u"\n%1 行目：%2").arg(csv.lacking[i].row + 1).arg(ListText(csv.lacking[i].characters));
    // With 12 such rows, 10 are listed and the last line gives the other 2.
    if (csv.lacking.size() > kLackingRowsShown)
      rows += QStringLiteral(u"\nほか %1 行").arg(csv.lacking.size() - kLackingRowsShown);
    ShowMessage(QStringLiteral(u"Shift_JIS（CP932）にない文字があるため保存しませんでした。"
                               u"UTF-8 で保存するか、次の行を直してください。") +
                    rows,
                true);
    return;
  }
  QString suggestion;
  if (!sourceFile_.isEmpty()) {
    QFileInfo source(sourceFile_);
    // Only the last extension is cut: list.old.csv suggests list.old_変換.csv in the same folder.
    suggestion = source.dir().filePath(source.completeBaseName() + QStringLiteral(u"_変換.csv"));
  }
  QString path = ChooseOutputFile(suggestion);
  if (path.isEmpty()) return;
  if (IsSourceFile(path) && !Ask(QStringLiteral(u"%1 は読み込んだ元の一覧のファイルです。変換結果で上書きしますか？")
                                     .arg(QDir::toNativeSeparators(path))))
    return;
  // Written beside and renamed over: a failed save leaves what was there.
  QSaveFile file(path);
  // The steps run in this order and stop at the first failure. Without commit the target is not
  // replaced, so a short write leaves the old file in place.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(csv.bytes.data(), static_cast<qint64>(csv.bytes.size())) != static_cast<qint64>(csv.bytes.size()) ||
      !file.commit()) {
    ShowMessage(
        QStringLiteral(u"%1 に保存できませんでした：%2").arg(QDir::toNativeSeparators(path), file.errorString()), true);
  }
}

// The same file as the list's own, also through a link; a file that is gone is no one's.
bool TAddressListForm::IsSourceFile(const QString& path) const {
  if (sourceFile_.isEmpty()) return false;
  QString source = QFileInfo(sourceFile_).canonicalFilePath();
  // The canonical path of a missing file is empty. Without the first test, a source since deleted
  // would equal any new path.
  return !source.isEmpty() && QFileInfo(path).canonicalFilePath() == source;
}

// Any answer other than Yes counts as no, and SaveCsv then writes nothing.
bool TAddressListForm::Ask(const QString& question) {
  return platform::ShowMessageBox({static_cast<platform::WindowHandle>(winId()), question.toStdU16String(),
                                   u"住所一覧の変換", platform::MessageIcon::Warning, false,
                                   platform::MessageButtons::YesNo}) == platform::MessageAnswer::Yes;
}

void TAddressListForm::ShowMessage(const QString& text, bool error) {
  platform::ShowMessageBox({static_cast<platform::WindowHandle>(winId()), text.toStdU16String(), u"住所一覧の変換",
                            error ? platform::MessageIcon::Error : platform::MessageIcon::Information});
}
