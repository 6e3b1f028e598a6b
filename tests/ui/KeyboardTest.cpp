// The main window for a person who uses only the keyboard or a screen reader: the tab order in
// each state, the radio buttons and the drop-down lists worked with keys, whole searches without
// the mouse, the shortcuts wherever the focus is, and the names and labels screen readers get.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "MainWindowFixture.h"
#include "ModalCloser.h"
#include "ui/Unit2.h"

namespace {

// A key as a keyboard gives it, through the window that has the focus: an open list or a modal
// box, else the main window; so shortcuts and popups see it as they see a real one. The offscreen
// platform can leave a closed list as the focus window, which a desktop never does: the window
// that should have the focus is activated first.
void Press(TForm1& form, const QString& key) {
  QCoreApplication::processEvents();
  QWidget* top = QApplication::activePopupWidget();
  if (!top) top = QApplication::activeModalWidget();
  if (!top) top = &form;
  if (QGuiApplication::focusWindow() != top->windowHandle()) {
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
  }
  QKeyCombination combination = QKeySequence::fromString(key)[0];
  QTest::keyClick(top->windowHandle(), combination.key(), combination.keyboardModifiers());
}

bool PressAll(TForm1& form, const QStringList& keys) {
  for (const QString& key : keys) {
    Press(form, key);
    if (QTest::currentTestFailed()) return false;
  }
  return true;
}

// The control in the main window that keys reach while the window has the focus.
QString Focused(const TForm1& form) {
  QWidget* focused = form.focusWidget();
  return focused ? focused->objectName() : QString();
}

// The controls that Tab (or Shift+Tab) visits from the focused one until it comes back to it.
QStringList TabCycle(TForm1& form, const QString& key) {
  QStringList visited{Focused(form)};
  for (int i = 0; i < 20; ++i) {
    Press(form, key);
    if (Focused(form) == visited.first()) return visited;
    visited.append(Focused(form));
  }
  return visited;
}

QStringList Reversed(QStringList names) {
  std::reverse(names.begin() + 1, names.end());
  return names;
}

QAccessibleInterface* Accessible(QObject* control) { return QAccessible::queryAccessibleInterface(control); }

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  // Tab visits the enabled controls in the window's order, Shift+Tab the other way round. The two
  // radio buttons are one stop, as on every desktop: the one of them that had the focus last.
  void TabOrder_data() {
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<QStringList>("cycle");
    const QStringList a3{"pref 北海道", "city 札幌市中央区", "town 大通西"}, b1{"radio2", "type 0600042"};
    QTest::newRow("A0") << QStringList{} << QStringList{"RadioButton1", "ComboBox1"};
    QTest::newRow("A3") << a3 << QStringList{"RadioButton1", "ComboBox1", "ComboBox2", "ComboBox3", "Button1"};
    QTest::newRow("A4") << a3 + QStringList{"search"}
                        << QStringList{"RadioButton1", "ComboBox1", "ComboBox2", "ComboBox3", "Memo1", "Button2"};
    QTest::newRow("B1") << b1 << QStringList{"RadioButton2", "Edit1", "Button1"};
    QTest::newRow("B2") << b1 + QStringList{"search"} << QStringList{"RadioButton2", "Edit1", "Memo1", "Button2"};
  }

  void TabOrder() {
    QFETCH(QStringList, gestures);
    QFETCH(QStringList, cycle);
    MainWindowFixture window;
    TForm1& form = *window.form;
    QVERIFY(PerformAll(form, gestures));
    form.findChild<QWidget*>(cycle.first())->setFocus(Qt::TabFocusReason);
    QCOMPARE(TabCycle(form, "Tab"), cycle);
    QCOMPARE(TabCycle(form, "Shift+Tab"), Reversed(cycle));
  }

  // The arrow keys check the other radio button, and its handler runs as for a click: the focus
  // goes to the prefecture list or the code entry, so that what is typed next lands there and a
  // further arrow key works that control. Space on the checked one changes nothing.
  void RadioButtons_data() {
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("codeSearch");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("prefecture");
    QTest::addColumn<QString>("focus");
    const QStringList b0{"radio2", "type 123"};
    QTest::newRow("Down from address search") << QStringList{} << "RadioButton1" << QStringList{"Down"} << true << ""
                                              << "（なし）"
                                              << "Edit1";
    QTest::newRow("Shift+Tab and Up from code search") << b0 << "Edit1" << QStringList{"Shift+Tab", "Up"} << false << ""
                                                       << "（なし）"
                                                       << "ComboBox1";
    QTest::newRow("Down, then digits") << QStringList{} << "RadioButton1" << QStringList{"Down", "1", "2", "3"} << true
                                       << "123"
                                       << "（なし）"
                                       << "Edit1";
    QTest::newRow("Down, Shift+Tab, Up, then Down picks a prefecture")
        << QStringList{} << "RadioButton1" << QStringList{"Down", "Shift+Tab", "Up", "Down"} << false << ""
        << "北海道"
        << "ComboBox1";
    QTest::newRow("Space on the checked one") << b0 << "Edit1" << QStringList{"Shift+Tab", "Space"} << true << "123"
                                              << "（なし）"
                                              << "RadioButton2";
  }

  void RadioButtons() {
    QFETCH(QStringList, gestures);
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(bool, codeSearch);
    QFETCH(QString, entry);
    QFETCH(QString, prefecture);
    QFETCH(QString, focus);
    MainWindowFixture window;
    TForm1& form = *window.form;
    QVERIFY(PerformAll(form, gestures));
    form.findChild<QWidget*>(start)->setFocus(Qt::TabFocusReason);
    QVERIFY(PressAll(form, keys));
    QCOMPARE(form.RadioButton1->isChecked(), !codeSearch);
    QCOMPARE(form.RadioButton2->isChecked(), codeSearch);
    QCOMPARE(form.ComboBox1->isEnabled(), !codeSearch);
    QCOMPARE(form.Edit1->isEnabled(), codeSearch);
    QCOMPARE(form.Edit1->text(), entry);
    QCOMPARE(form.ComboBox1->currentText(), prefecture);
    QCOMPARE(Focused(form), focus);
  }

  // A list opens from the keyboard and a choice made in it with the keys counts as the user's
  // choice: the next list is filled. Escape closes it without a choice.
  void Lists_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Alt+Down, Down, Return") << QStringList{"Alt+Down", "Down", "Return"} << "北海道";
    QTest::newRow("F4, Down, Down, Enter") << QStringList{"F4", "Down", "Down", "Enter"} << "東京都";
    QTest::newRow("Space, Down, Return") << QStringList{"Space", "Down", "Return"} << "北海道";
    QTest::newRow("Down on the closed list") << QStringList{"Down"} << "北海道";
    QTest::newRow("Alt+Down, Down, Escape") << QStringList{"Alt+Down", "Down", "Escape"} << "（なし）";
  }

  void Lists() {
    QFETCH(QStringList, keys);
    QFETCH(QString, chosen);
    MainWindowFixture window;
    TForm1& form = *window.form;
    form.ComboBox1->setFocus(Qt::TabFocusReason);
    Press(form, keys.first());
    QCOMPARE(form.ComboBox1->view()->isVisible(), keys.size() > 1);
    QVERIFY(PressAll(form, keys.mid(1)));
    QVERIFY(!form.ComboBox1->view()->isVisible());
    QCOMPARE(form.ComboBox1->currentText(), chosen);
    bool filled = chosen != u"（なし）";
    QCOMPARE(form.ComboBox2->isEnabled(), filled);
    QCOMPARE(form.ComboBox2->count() > 1, filled);
    QCOMPARE(form.LastPrefectureIndex, form.ComboBox1->currentIndex());
  }

  // Both searches and the copy from the first control on, with keys alone. The search disables its
  // button, which passes the focus on round the window to the radio buttons; Shift+Tab from there
  // reaches the copy button.
  void SearchWithoutMouse_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("address") << QStringList{"Tab",  "Down", "Tab",    "Alt+Down", "Down",  "Return",    "Tab",  "F4",
                                            "Down", "Down", "Return", "Tab",      "Space", "Shift+Tab", "Space"}
                             << "0600042";
    QTest::newRow("code") << QStringList{"Down", "0", "6",   "0",     "0",         "0",
                                         "4",    "2", "Tab", "Space", "Shift+Tab", "Space"}
                          << "北海道札幌市中央区大通西\n北海道札幌市中央区大通東\n北海道札幌市中央区（町域不明）";
  }

  void SearchWithoutMouse() {
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    MainWindowFixture window;
    TForm1& form = *window.form;
    form.RadioButton1->setFocus(Qt::TabFocusReason);
    QVERIFY(PressAll(form, keys));
    QCOMPARE(form.Memo1->toPlainText(), shown);
    QCOMPARE(window.recorders.boxes.shown.size(), std::size_t{1});
    QVERIFY(window.recorders.boxes.shown[0].caption == u"情報");
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
  }

  // Ctrl+A and Ctrl+E belong to the menu wherever the focus is, also where a control would take
  // the keys for itself.
  void Shortcuts_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("prefecture list") << "ComboBox1";
    QTest::newRow("result") << "Memo1";
    QTest::newRow("copy button") << "Button2";
    QTest::newRow("radio button") << "RadioButton2";
  }

  void Shortcuts() {
    QFETCH(QString, focus);
    MainWindowFixture window;
    TForm1& form = *window.form;
    QVERIFY(PerformAll(form, {"pref 北海道", "city 札幌市中央区", "town 大通西", "search"}));
    form.findChild<QWidget*>(focus)->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focused(form), focus);

    TAboutBox about(nullptr);
    AboutBox = &about;
    // Enter closes the box once it shows; the key itself opens it.
    ModalCloser closer([&](QWidget&) { Press(form, "Return"); });
    Press(form, "Ctrl+A");
    AboutBox = nullptr;
    QCOMPARE(closer.Shown(), &about);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(!form.Memo1->textCursor().hasSelection());

    QCOMPARE(Focused(form), focus);
    Press(form, "Ctrl+E");
    QVERIFY(!form.isVisible());
  }

  // What screen readers get: the tool buttons' tooltips and the buttons' texts as names; each
  // label as the label of the control it names, and its text as the name of a text control.
  void Names() {
    MainWindowFixture window;
    TForm1& form = *window.form;
    const std::pair<QWidget*, QString> names[] = {
        {form.ToolButton1, QStringLiteral(u"終了")},
        {form.ToolButton2, QStringLiteral(u"本アプリケーションについて")},
        {form.RadioButton1, QStringLiteral(u"住所から郵便番号を探す")},
        {form.RadioButton2, QStringLiteral(u"郵便番号から住所を探す")},
        {form.Edit1, QStringLiteral(u"郵便番号：")},
        {form.Button1, QStringLiteral(u"検索")},
        {form.Memo1, QStringLiteral(u"検索結果：")},
        {form.Button2, QStringLiteral(u"検索結果のコピー")},
    };
    for (const auto& [control, name] : names) QCOMPARE(Accessible(control)->text(QAccessible::Name), name);
    QCOMPARE(Accessible(form.Edit1)->text(QAccessible::Description), form.Label5->text());

    const std::pair<QLabel*, QWidget*> labels[] = {{form.Label1, form.ComboBox1},
                                                   {form.Label2, form.ComboBox2},
                                                   {form.Label3, form.ComboBox3},
                                                   {form.Label4, form.Edit1},
                                                   {form.Label6, form.Memo1}};
    for (const auto& [label, control] : labels) {
      QList<QAccessibleInterface*> labelled;
      for (const auto& [other, relation] : Accessible(control)->relations(QAccessible::Label)) labelled.append(other);
      QVERIFY2(labelled.contains(Accessible(label)), qPrintable(control->objectName()));
    }
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
