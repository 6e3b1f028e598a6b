/*
 * Builds the main window and runs its two searches: from prefecture, city and town area to a
 * postal code, or from a seven-digit code to addresses. The constructor creates the controls, then
 * the SearchProgram that fills the first list, and connects the signals last. A choice first
 * clears and disables what depends on it, then fills and enables the next step;
 * LastPrefectureIndex and LastCityIndex remember which choices the lower lists belong to. Handlers
 * connected through Run have their exceptions reported, so one that fails does not end the
 * program.
 */
#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <utility>

#include "AnsiQString.h"
#include "EditActions.h"
#include "FormFont.h"
#include "KeywordForm.h"
#include "ListText.h"
#include "Pictures.h"
#include "RunHandler.h"
#include "Unit2.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProgramNames.h"
#include "store/AnsiLiterals.h"

TForm1* Form1 = nullptr;

namespace {

// Item 0 of each drop-down list. The handlers test for index 0, not for this text, to see that
// nothing is chosen.
const QString kPlaceholder = QStringLiteral(u"（なし）");

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

// A drop-down list in list-only style, holding the placeholder, with the input method off.
QComboBox* MakeList(const char* name, QWidget* parent, int top) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setGeometry(24, top, 536, 20);
  list->setEditable(false);
  list->setMaxVisibleItems(20);
  list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));  // else styles may show them all
  list->setAttribute(Qt::WA_InputMethodEnabled, false);
  list->addItem(kPlaceholder);
  return list;
}

// A radio button whose handling of a key runs inside around. Qt's arrow keys check the next button
// of the group, which runs that button's handler, and only then give that button the focus.
class KeyedRadioButton : public QRadioButton {
 public:
  using Around = std::function<void(const std::function<void()>& handleKey)>;
  // around receives the base class's key handling as a function and has to call it before it
  // returns, since that function uses the event by pointer.
  KeyedRadioButton(const QString& text, QWidget* parent, Around around)
      : QRadioButton(text, parent), around_(std::move(around)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    around_([this, event] { QRadioButton::keyPressEvent(event); });
  }

 private:
  Around around_;
};

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent, const QRect& geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

// The items become the placeholder followed by the lines of the store's list text. Selecting
// item 0 here is the program's change, which runs no handler.
void SetItems(QComboBox* list, std::string_view ansiListText) {
  // An empty list text leaves the placeholder alone, which is how a list is emptied. "A\nB\n"
  // gives three items, with A at index 1.
  list->clear();
  list->addItems(TextLines(kPlaceholder + u'\n' + FromAnsi(ansiListText)));
  list->setCurrentIndex(0);
}

// Only ASCII digits count; full-width ones, which QChar::isDigit would accept, are refused.
// "100000" fails by its length and "100-000" by its hyphen. Text after the seventh character is
// not looked at; the entry's maximum length of 7 rules it out.
bool StartsWithSevenDigits(const QString& text) {
  if (text.size() < 7) return false;
  for (int i = 0; i < 7; ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

}  // namespace

// The store's base directory is the one that holds the program file.
TForm1::TForm1(QWidget* Owner) : TForm1(Owner, platform::ExtractFileDir(platform::ProgramFileName())) {}

TForm1::TForm1(QWidget* Owner, std::filesystem::path baseDir) : QMainWindow(Owner) {
  setObjectName(QStringLiteral("Form1"));
  // CustomizeWindowHint drops the default title bar buttons, so the wanted ones are named. There
  // is no maximize button, as the window has a fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromStdU16String(platform::kMainWindowTitle));
  // Set before any control exists: MakeLabel sizes a label once, by its text in the font inherited
  // from here.
  setFont(FormFont());
  setBackgroundRole(QPalette::Button);
  // Filled before CreateMenus and CreateToolBar, which take their pictures from it by index.
  ImageList1 = {ExitPicture(), AboutPicture()};

  auto* client = new QWidget(this);
  client->setFixedSize(616, 466);
  setCentralWidget(client);
  CreateMenus();
  CreateToolBar(client);
  CreateSearchControls(client);
  CreateEditActions();
  // Ties the window to the size its contents ask for, so the user cannot resize it and the fixed
  // positions of the controls keep fitting.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  // Needs the final size from adjustSize. A window 616 wide on a screen 1920 wide starts at 959 -
  // 307 = 652.
  if (QScreen* desktop = screen()) move(desktop->geometry().center() - rect().center());

  LastPrefectureIndex = 0;
  LastCityIndex = 0;
  // Comes before the list is filled and the signals are connected, because the handlers use
  // Searcher without testing it.
  Searcher = std::make_unique<SearchProgram>(Handle(), std::move(baseDir));
  SetItems(ComboBox1, Searcher->BuildPrefectureFiles());
  // Last, so that changes made while building, such as checking RadioButton1, run no handler on a
  // half-built form.
  ConnectHandlers();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::CreateMenus() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  File1 = MainMenu1->addMenu(QStringLiteral(u"ファイル(&F)"));
  File1->setObjectName(QStringLiteral("File1"));
  Find1 = File1->addAction(QStringLiteral(u"キーワードで探す(&K)..."));
  Find1->setObjectName(QStringLiteral("Find1"));
  // eventFilter reads the shortcuts of Find1, Exit1 and About1 from the actions, so a changed key
  // needs no change there; a shortcut on a further menu item does.
  Find1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  N1 = File1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  Exit1 = File1->addAction(ImageList1[0], QStringLiteral(u"終了(&X)"));
  Exit1->setObjectName(QStringLiteral("Exit1"));
  Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

  Help1 = MainMenu1->addMenu(QStringLiteral(u"ヘルプ(&H)"));
  Help1->setObjectName(QStringLiteral("Help1"));
  LatestEdition1 = Help1->addAction(QStringLiteral(u"最新版の確認と更新(&L)"));
  LatestEdition1->setObjectName(QStringLiteral("LatestEdition1"));
  N2 = Help1->addSeparator();
  N2->setObjectName(QStringLiteral("N2"));
  About1 = Help1->addAction(ImageList1[1], QStringLiteral(u"本アプリケーションについて(&A)"));
  About1->setObjectName(QStringLiteral("About1"));
  About1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

  // Menus are windows of their own: they take the form's font only when told to.
  for (QMenu* menu : {File1, Help1}) menu->setAttribute(Qt::WA_WindowPropagation);
}

void TForm1::CreateToolBar(QWidget* client) {
  ToolBar1 = new QToolBar(client);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setGeometry(0, 0, 616, 22);

  auto makeButton = [this](const char* name, const QIcon& picture, const QString& tip, int left) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(picture);
    button->setToolTip(tip);
    button->setAccessibleName(tip);  // a button with only a picture speaks its tooltip
    button->setAutoRaise(true);
    // A click on a picture button leaves the keyboard focus in the control that had it.
    button->setFocusPolicy(Qt::NoFocus);
    // Placed by hand, not with addWidget. The lefts 8 and 32 are one button width of 24 apart, so
    // the two buttons touch.
    button->setGeometry(left, 0, 24, 22);
    return button;
  };
  ToolButton1 = makeButton("ToolButton1", ImageList1[0], QStringLiteral(u"終了"), 8);
  ToolButton2 = makeButton("ToolButton2", ImageList1[1], QStringLiteral(u"本アプリケーションについて"), 32);
}

void TForm1::CreateSearchControls(QWidget* client) {
  GroupBox1 = new QGroupBox(QStringLiteral(u"検索処理"), client);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(16, 32, 584, 378);

  // Both buttons need it: an arrow key goes to the focused button but runs the handler of the
  // other one.
  auto keyOnRadioButton = [this](const std::function<void()>& handleKey) { KeyOnRadioButton(handleKey); };
  RadioButton1 = new KeyedRadioButton(QStringLiteral(u"住所から郵便番号を探す"), GroupBox1, keyOnRadioButton);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton1->setGeometry(16, 16, 156, 17);
  RadioButton1->setChecked(true);
  Label1 = MakeLabel("Label1", QStringLiteral(u"都道府県："), GroupBox1, 24, 36);
  ComboBox1 = MakeList("ComboBox1", GroupBox1, 50);
  Label2 = MakeLabel("Label2", QStringLiteral(u"市区町村："), GroupBox1, 24, 78);
  ComboBox2 = MakeList("ComboBox2", GroupBox1, 92);
  Label3 = MakeLabel("Label3", QStringLiteral(u"町域："), GroupBox1, 24, 120);
  ComboBox3 = MakeList("ComboBox3", GroupBox1, 134);

  RadioButton2 = new KeyedRadioButton(QStringLiteral(u"郵便番号から住所を探す"), GroupBox1, keyOnRadioButton);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton2->setGeometry(16, 170, 156, 17);
  Label4 = MakeLabel("Label4", QStringLiteral(u"郵便番号："), GroupBox1, 24, 193);
  Edit1 = new QLineEdit(GroupBox1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(80, 190, 54, 20);
  Edit1->setFont(CodeEntryFont());
  Edit1->setMaxLength(7);
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  Edit1->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
  Label5 = MakeLabel("Label5", QStringLiteral(u"※ハイフンを入れずに7桁の数字を入力"), GroupBox1, 142, 193);

  Bevel1 = new QFrame(GroupBox1);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(16, 226, 552, 2);

  Button1 = MakeButton("Button1", QStringLiteral(u"検索"), GroupBox1, QRect(16, 244, 64, 24));
  Label6 = MakeLabel("Label6", QStringLiteral(u"検索結果："), GroupBox1, 16, 276);
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(16, 290, 552, 72);
  Memo1->setReadOnly(true);
  // Adds selection by keyboard, so a result can be marked without a mouse. It follows setReadOnly,
  // which sets these flags itself.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setTabChangesFocus(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Button2 = MakeButton("Button2", QStringLiteral(u"検索結果のコピー"), client, QRect(464, 426, 136, 24));

  // The form starts in address mode with nothing chosen, so of the search controls only the radio
  // buttons and the prefecture list with its label stay enabled.
  for (QWidget* control : std::initializer_list<QWidget*>{Label2, ComboBox2, Label3, ComboBox3, Label4, Edit1, Label5,
                                                          Button1, Label6, Memo1, Button2})
    control->setEnabled(false);

  // Each label names the control below or beside it: screen readers speak the label's text for
  // it (for a drop-down list, before the chosen item). The hint beside the entry describes it.
  Label1->setBuddy(ComboBox1);
  Label2->setBuddy(ComboBox2);
  Label3->setBuddy(ComboBox3);
  Label4->setBuddy(Edit1);
  Label6->setBuddy(Memo1);
  Edit1->setAccessibleDescription(Label5->text());

  QWidget* tabOrder[] = {RadioButton1, ComboBox1, ComboBox2, ComboBox3, RadioButton2, Edit1, Button1, Memo1, Button2};
  // Links the controls pair by pair from the front, so each one is placed after a control that
  // already has its place in the chain.
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  // The menu's shortcuts come before the keys that the text controls would take for themselves
  // (Ctrl+A selects all in a text control).
  Edit1->installEventFilter(this);
  Memo1->installEventFilter(this);
}

void TForm1::CreateEditActions() {
  ActionList1 = new QObject(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));
  EditPaste1 = new QAction(QStringLiteral(u"貼り付け(&P)"), ActionList1);
  EditPaste1->setObjectName(QStringLiteral("EditPaste1"));
  connect(EditPaste1, &QAction::triggered, this, [] { PasteInto(QApplication::focusWidget()); });
  EditCopy1 = new QAction(QStringLiteral(u"コピー(&C)"), ActionList1);
  EditCopy1->setObjectName(QStringLiteral("EditCopy1"));
  connect(EditCopy1, &QAction::triggered, this, [] { CopyFrom(QApplication::focusWidget()); });

  // Replaces the control's built-in context menu with one holding a single action, whose state is
  // brought up to date each time just before the menu opens.
  auto attach = [this](QWidget* control, const char* name, QAction* action) {
    auto* menu = new QMenu(control);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setAttribute(Qt::WA_WindowPropagation);
    menu->addAction(action);
    connect(menu, &QMenu::aboutToShow, this, &TForm1::UpdateEditActions);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, menu,
            [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
    return menu;
  };
  PopupMenu1 = attach(Edit1, "PopupMenu1", EditPaste1);
  PopupMenu2 = attach(Memo1, "PopupMenu2", EditCopy1);
}

// Judges both actions by the focused control, not by the one whose menu opens, because the actions
// work on the focused control too.
void TForm1::UpdateEditActions() {
  QWidget* focused = QApplication::focusWidget();
  EditPaste1->setEnabled(CanPasteInto(focused));
  EditCopy1->setEnabled(CanCopyFrom(focused));
}

void TForm1::ConnectHandlers() {
  // The lambda takes no arguments, so signals that carry an index, a text or a checked flag can
  // share one handler type; the handlers read the controls instead.
  auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, [this, handler] { Run(handler); });
  };
  on(Find1, &QAction::triggered, &TForm1::Find1Click);
  on(Exit1, &QAction::triggered, &TForm1::Exit1Click);
  on(ToolButton1, &QToolButton::clicked, &TForm1::Exit1Click);
  on(About1, &QAction::triggered, &TForm1::About1Click);
  on(ToolButton2, &QToolButton::clicked, &TForm1::About1Click);
  on(LatestEdition1, &QAction::triggered, &TForm1::LatestEdition1Click);
  // A radio button's handler runs when it becomes checked, not when the checked one is clicked.
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
    // A switch makes both buttons emit toggled, the old one with false. Without this test the
    // handler of the mode being left would run as well.
    if (checked) Run(&TForm1::RadioButton1Click);
  });
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) Run(&TForm1::RadioButton2Click);
  });
  // activated: the user's choice, also of the item already shown; never the program's changes.
  on(ComboBox1, &QComboBox::activated, &TForm1::ComboBox1Change);
  on(ComboBox2, &QComboBox::activated, &TForm1::ComboBox2Change);
  on(ComboBox3, &QComboBox::activated, &TForm1::ComboBox3Change);
  on(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
  on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
  on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
}

// Keeps exceptions out of Qt's signal delivery, which does not support them. What the handler
// changed before it threw stays changed.
void TForm1::Run(void (TForm1::*handler)()) {
  RunHandler([this, handler] { (this->*handler)(); }, Handle());
}

// winId creates the native window if there is none yet, as when the constructor asks before the
// first show.
platform::WindowHandle TForm1::Handle() { return static_cast<platform::WindowHandle>(winId()); }

// Qt offers a key to the focused control as ShortcutOverride before it looks for shortcuts, and a
// control that accepts it gets the key as ordinary input. For the menu's keys the event stops
// here, ignored, so Ctrl+A in Edit1 opens the about box instead of selecting the text. Other
// events pass on unchanged.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    if (keys == Exit1->shortcut() || keys == About1->shortcut() || keys == Find1->shortcut()) {
      event->ignore();  // not taken here: the shortcut goes to the menu
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormDestroy() { Searcher.reset(); }

void TForm1::Exit1Click() { close(); }

void TForm1::About1Click() { AboutBox->exec(); }

void TForm1::Find1Click() {
  // Made on the first use and kept, so a later call brings back the same window with its query and
  // hits. It holds a reference to the object in Searcher, which must not be replaced while the
  // window can search.
  if (!KeywordForm)
    KeywordForm = new TKeywordForm(this, *Searcher, [this](const QString& code) { ShowAddressesOf(code); });
  KeywordForm->show();
  KeywordForm->raise();
  KeywordForm->activateWindow();
  KeywordForm->queryEdit->setFocus();
  KeywordForm->queryEdit->selectAll();
}

// The mode is switched before the entry is filled and searched: RadioButton2Click clears the
// result and turns Button1 off, so running it later would wipe the answer.
void TForm1::ShowAddressesOf(const QString& code) {
  RadioButton2->setChecked(true);  // runs RadioButton2Click when code mode was not on
  Edit1->setText(code);            // runs Edit1Change when the text changes
  // Called directly, because a click on Button1 would do nothing while it is disabled, as it is
  // when the same code has just been searched. Through Run, an exception is reported with this
  // window as owner and the window still comes to the front.
  Run(&TForm1::Button1Click);
  raise();
  activateWindow();
}

// Called by the handlers whenever the search input changes, so that an old answer does not stand
// beside new input.
void TForm1::ClearResult() {
  Label6->setEnabled(false);
  Memo1->clear();
  Memo1->setEnabled(false);
  Button2->setEnabled(false);
}

// Resets everything below the city. ComboBox2Change needs just this; ComboBox1Change empties the
// city list first.
void TForm1::ClearTownAreas() {
  Label3->setEnabled(false);
  SetItems(ComboBox3, {});
  ComboBox3->setEnabled(false);
  Button1->setEnabled(false);
  ClearResult();
}

// Setting the focus at once is enough for a mouse click. For a key, Qt moves the focus to the
// checked button afterwards, so the control is also noted for KeyOnRadioButton to focus again.
void TForm1::GiveFocus(QWidget* control) {
  control->setFocus();
  focusAfterKey_ = control;
}

// Down on RadioButton1 checks RadioButton2, whose handler focuses Edit1; Qt then focuses
// RadioButton2, and the last step returns the focus to Edit1. A key that checks nothing leaves
// focusAfterKey_ null and the focus alone.
void TForm1::KeyOnRadioButton(const std::function<void()>& handleKey) {
  // Drops a control noted during a mouse click, which nothing has used up; otherwise any later key
  // on a radio button would move the focus there.
  focusAfterKey_ = nullptr;
  handleKey();
  // The button that the key checked took the focus after its handler had given it away.
  if (focusAfterKey_) std::exchange(focusAfterKey_, nullptr)->setFocus();
}

// The city and town area lists stay disabled: ComboBox1 stands at the placeholder after code mode,
// and ComboBox1Change enables the next list once a prefecture is chosen.
void TForm1::RadioButton1Click() {
  Label1->setEnabled(true);
  ComboBox1->setEnabled(true);
  // Follows setEnabled, since a disabled control does not take the focus.
  GiveFocus(ComboBox1);
  Label4->setEnabled(false);
  // Runs Edit1Change from within this handler if the entry held text; its effects are the same as
  // those of the last two steps here.
  Edit1->clear();
  Edit1->setEnabled(false);
  Label5->setEnabled(false);
  Button1->setEnabled(false);
  ClearResult();
}

void TForm1::RadioButton2Click() {
  // setCurrentIndex emits no activated, so ComboBox1Change does not run and both indexes are reset
  // by hand. If LastPrefectureIndex stayed at 13, choosing item 13 again in address mode would
  // count as no change and the city list would stay disabled.
  LastPrefectureIndex = 0;
  LastCityIndex = 0;
  Label1->setEnabled(false);
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setEnabled(false);
  Label2->setEnabled(false);
  // The old cities stay in the list behind the placeholder; ComboBox1Change replaces them before
  // the list is enabled again.
  ComboBox2->setCurrentIndex(0);
  ComboBox2->setEnabled(false);
  Label3->setEnabled(false);
  ComboBox3->setCurrentIndex(0);
  ComboBox3->setEnabled(false);
  Label4->setEnabled(true);
  Edit1->setEnabled(true);
  GiveFocus(Edit1);
  Label5->setEnabled(true);
  // The entry is empty on arrival, as RadioButton1Click clears it, so Button1 waits for
  // Edit1Change.
  Button1->setEnabled(false);
  ClearResult();
}

void TForm1::ComboBox1Change() {
  // activated also comes when the shown item is picked again; the lower lists and the result are
  // then kept.
  if (ComboBox1->currentIndex() == LastPrefectureIndex) return;
  LastCityIndex = 0;
  Label2->setEnabled(false);
  SetItems(ComboBox2, {});
  ComboBox2->setEnabled(false);
  ClearTownAreas();
  // Back at the placeholder there is nothing to fetch, and the lower controls are already empty
  // and disabled.
  if (ComboBox1->currentIndex() == 0) {
    LastPrefectureIndex = 0;
    return;
  }
  SetItems(ComboBox2, Searcher->ListCities(ToAnsi(ComboBox1->currentText())));
  LastPrefectureIndex = ComboBox1->currentIndex();
  Label2->setEnabled(true);
  ComboBox2->setEnabled(true);
}

void TForm1::ComboBox2Change() {
  // The same scheme one level down, with the city index deciding whether the town areas are still
  // the right ones.
  if (ComboBox2->currentIndex() == LastCityIndex) return;
  ClearTownAreas();
  if (ComboBox2->currentIndex() == 0) {
    LastCityIndex = 0;
    return;
  }
  SetItems(ComboBox3, Searcher->ListTownAreas(ToAnsi(ComboBox2->currentText())));
  LastCityIndex = ComboBox2->currentIndex();
  Label3->setEnabled(true);
  ComboBox3->setEnabled(true);
}

void TForm1::ComboBox3Change() {
  // No list depends on this one, so no last index is kept. Picking the same town area again clears
  // the result and turns Button1 back on after a search.
  Button1->setEnabled(ComboBox3->currentIndex() != 0);
  ClearResult();
}

void TForm1::Edit1Change() {
  QString text = Edit1->text();
  ClearResult();
  // With "100000" the button stays off; the seventh digit, as in "1000005", turns it on.
  Button1->setEnabled(StartsWithSevenDigits(text));
}

void TForm1::Button1Click() {
  std::string result = RadioButton1->isChecked() ? Searcher->FindPostalCode(ToAnsi(ComboBox2->currentText()),
                                                                            ToAnsi(ComboBox3->currentText()))
                                                 : Searcher->FindAddresses(ToAnsi(Edit1->text()));
  // Compared in the store's own encoding, before any conversion.
  bool noHit = result == literals::NoHit();
  // Stays off until the input is chosen or changed again. It comes after the search, so an
  // exception there leaves the button and the result area as they were.
  Button1->setEnabled(false);
  Label6->setEnabled(true);
  Memo1->setEnabled(true);
  Memo1->setPlainText(noHit ? QStringLiteral(u"該当するデータが見つかりませんでした！") : FromAnsi(result));
  // Also on for the message that nothing was found, which can be copied like a result.
  Button2->setEnabled(true);
}

void TForm1::Button2Click() {
  // Takes the whole text whatever is selected, unlike EditCopy1, which copies the selection.
  QGuiApplication::clipboard()->setText(Memo1->toPlainText());
  platform::ShowMessageBox({Handle(), u"検索結果をテキストデータとして任意の箇所に貼り付けられます！", u"情報",
                            platform::MessageIcon::Information, false});
}
