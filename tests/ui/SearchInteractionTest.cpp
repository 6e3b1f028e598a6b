// The main window as the user drives it: the states of its controls, the guards of the lists,
// the postal code check, the searches and the copy.
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "MainWindowFixture.h"

namespace {

// The controls whose enabled state a state fixes, in the order of the window.
QStringList EnabledControls(const TForm1& form) {
  // The order matters: the names are compared as a list with those of ExpectedEnabled, so both
  // must follow the same sequence. isEnabled() is also false for a control whose parent is
  // disabled.
  const QWidget* controls[] = {form.Label1,    form.ComboBox1, form.Label2, form.ComboBox2, form.Label3,
                               form.ComboBox3, form.Label4,    form.Edit1,  form.Label5,    form.Button1,
                               form.Label6,    form.Memo1,     form.Button2};
  QStringList names;
  for (const QWidget* control : controls)
    if (control->isEnabled()) names.append(control->objectName());
  return names;
}

// States A0 to A4 belong to the address search and B0 to B2 to the postal code search. Search and
// result are never enabled together: A3 has Button1, and A4 has the result controls in its place.
// The strings are object names, so renaming a control in the form means changing them here too.
QStringList ExpectedEnabled(const QString& state) {
  QStringList prefecture{"Label1", "ComboBox1"}, city{"Label2", "ComboBox2"}, town{"Label3", "ComboBox3"},
      code{"Label4", "Edit1", "Label5"}, search{"Button1"}, result{"Label6", "Memo1", "Button2"};
  if (state == u"A0") return prefecture;
  if (state == u"A1") return prefecture + city;
  if (state == u"A2") return prefecture + city + town;
  if (state == u"A3") return prefecture + city + town + search;
  if (state == u"A4") return prefecture + city + town + result;
  if (state == u"B0") return code;
  if (state == u"B1") return code + search;
  if (state == u"B2") return code + result;
  // Ends the whole test program, so a mistyped state in the table cannot pass as an empty list.
  qFatal("no state %s", qPrintable(state));
}

// The search puts this text in the memo like a result, so it is also what the copy then puts on
// the clipboard.
const QString kNotFound = QStringLiteral(u"該当するデータが見つかりませんでした！");

}  // namespace

// Each case builds its own MainWindowFixture and drives the form with gestures, short strings of a
// verb and an optional argument such as "city 札幌市中央区". PerformAll carries them out in order and
// its result is verified, so a gesture that cannot be done fails the case before its outcome is
// checked.
class SearchInteractionTest : public QObject {
  Q_OBJECT

 private slots:
  void StateTable_data() {
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<QString>("state");
    // Each list extends the one before it and is named after the state it ends in: a4 is
    // prefecture, city, town area and search, and b2 is the code radio, seven digits and search.
    const QStringList a1{"pref 北海道"}, a2 = a1 + QStringList{"city 札幌市中央区"},
                                         a3 = a2 + QStringList{"town 大通西"}, a4 = a3 + QStringList{"search"},
                                         b1{"radio2", "type 0600042"}, b2 = b1 + QStringList{"search"};
    QTest::newRow("start") << QStringList{} << "A0";
    QTest::newRow("prefecture") << a1 << "A1";
    QTest::newRow("city") << a2 << "A2";
    QTest::newRow("town area") << a3 << "A3";
    QTest::newRow("address search") << a4 << "A4";
    QTest::newRow("copy after an address search") << a4 + QStringList{"copy"} << "A4";
    // The town area differs from the two lists above it: choosing the shown entry again drops the
    // result and allows a new search, while the shown city or prefecture leaves A4 as it is.
    QTest::newRow("shown town area again: search again") << a4 + QStringList{"town 大通西"} << "A3";
    QTest::newRow("town area placeholder") << a3 + QStringList{"town （なし）"} << "A2";
    QTest::newRow("shown city again: result kept") << a4 + QStringList{"city 札幌市中央区"} << "A4";
    // A new city brings a new town area list with nothing chosen in it, so the state falls to A2
    // and not to A3.
    QTest::newRow("another city") << a4 + QStringList{"city 札幌市北区"} << "A2";
    QTest::newRow("city placeholder") << a3 + QStringList{"city （なし）"} << "A1";
    QTest::newRow("shown prefecture again: result kept") << a4 + QStringList{"pref 北海道"} << "A4";
    QTest::newRow("prefecture placeholder") << a4 + QStringList{"pref （なし）"} << "A0";
    QTest::newRow("another prefecture") << a4 + QStringList{"pref 東京都"} << "A1";
    QTest::newRow("checked address radio again: result kept") << a4 + QStringList{"radio1"} << "A4";
    QTest::newRow("to postal code search") << a4 + QStringList{"radio2"} << "B0";
    QTest::newRow("six digits") << QStringList{"radio2", "type 060004"} << "B0";
    QTest::newRow("seven digits") << b1 << "B1";
    QTest::newRow("code search") << b2 << "B2";
    QTest::newRow("copy after a code search") << b2 + QStringList{"copy"} << "B2";
    QTest::newRow("checked code radio again: result kept") << b2 + QStringList{"radio2"} << "B2";
    QTest::newRow("a digit erased") << b2 + QStringList{"backspace"} << "B0";
    QTest::newRow("back to address search") << b2 + QStringList{"radio1"} << "A0";
    // The trip through the code search forgets the prefecture, so choosing it again counts as a
    // new choice and gives A1. Without that trip the same gesture keeps A4, as in the row for the
    // shown prefecture.
    QTest::newRow("prefecture chosen before, chosen again after code search")
        << a4 + QStringList{"radio2", "radio1", "pref 北海道"} << "A1";
  }

  void StateTable() {
    QFETCH(QStringList, gestures);
    QFETCH(QString, state);
    MainWindowFixture window;
    TForm1& form = *window.form;
    QVERIFY(PerformAll(form, gestures));

    QCOMPARE(EnabledControls(form), ExpectedEnabled(state));
    QCOMPARE(form.RadioButton1->isChecked(), state.startsWith(u'A'));
    QCOMPARE(form.RadioButton2->isChecked(), state.startsWith(u'B'));
    // Memo1 holds text exactly when it is enabled, so leaving A4 or B2 must clear it as well as
    // disable it.
    QCOMPARE(form.Memo1->toPlainText().isEmpty(), !form.Memo1->isEnabled());
    // Going back from B2 to A0 must therefore erase the typed 0600042.
    if (state.startsWith(u'A')) QVERIFY(form.Edit1->text().isEmpty());
    // In these states no prefecture is chosen. The remembered indices must return to 0 with the
    // lists, or the next choice of the same prefecture would be taken for the one already shown.
    if (state == u"A0" || state.startsWith(u'B')) {
      QCOMPARE(form.ComboBox1->currentIndex(), 0);
      QCOMPARE(form.LastPrefectureIndex, 0);
      QCOMPARE(form.LastCityIndex, 0);
    }
    // These controls are missing from EnabledControls, because no state may disable them.
    for (QWidget* always : std::initializer_list<QWidget*>{form.RadioButton1, form.RadioButton2, form.GroupBox1,
                                                           form.ToolButton1, form.ToolButton2})
      QVERIFY(always->isEnabled());
  }

  // The lists' contents follow the choices above them; the program's own resets run no query.
  void CascadeContents() {
    MainWindowFixture window;
    TForm1& form = *window.form;
    QVERIFY(PerformAll(form, {"pref 北海道"}));
    QCOMPARE(Items(form.ComboBox2), (QStringList{"（なし）", "札幌市中央区", "札幌市北区"}));
    QVERIFY(PerformAll(form, {"city 札幌市中央区"}));
    QCOMPARE(Items(form.ComboBox3), (QStringList{"（なし）", "北一条西", "大通西", "大通東", "以下に登録がない場合"}));
    // The prefecture placeholder must empty both lists below it, not just the next one, even with
    // a town area chosen.
    QVERIFY(PerformAll(form, {"town 大通東", "pref （なし）"}));
    QCOMPARE(Items(form.ComboBox2), QStringList{"（なし）"});
    QCOMPARE(Items(form.ComboBox3), QStringList{"（なし）"});
    QCOMPARE(form.LastPrefectureIndex, 0);
    QVERIFY(window.recorders.boxes.shown.empty());
  }

  // Choosing the prefecture that the city list belongs to reads no file; after code search
  // the same choice reads it again. The file is gone, so a read shows up as a report.
  void PrefectureFileReads_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("reports");
    // The number is both the message boxes and the quit requests expected: a failed read reports
    // once and asks the program to quit once.
    QTest::newRow("shown prefecture") << QStringList{"pref 北海道", "city 札幌市中央区"} << 0;
    QTest::newRow("same prefecture after code search") << QStringList{"pref 北海道", "radio2", "radio1"} << 1;
  }

  void PrefectureFileReads() {
    QFETCH(QStringList, before);
    QFETCH(int, reports);
    MainWindowFixture window;
    QVERIFY(PerformAll(*window.form, before));
    // Removed only now, since the gestures before it need the file to fill the city list.
    QVERIFY(std::filesystem::remove(Utf8Path(window.PrefectureFile("北海道"))));
    QVERIFY(Choose(window.form->ComboBox1, QStringLiteral(u"北海道")));
    QCOMPARE(int(window.recorders.boxes.shown.size()), reports);
    QCOMPARE(window.recorders.application.quitRequests, reports);
  }

  void PostalCodeCheck_data() {
    // A row fills either typed or pasted and leaves the other empty; PostalCodeCheck picks the way
    // of entry by that.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("searchable");
    QTest::newRow("seven digits") << "0600042"
                                  << ""
                                  << "0600042" << true;
    QTest::newRow("six digits") << "060004"
                                << ""
                                << "060004" << false;
    // The field keeps seven characters, so the eighth is cut and 060-004 remains. That is full
    // length but not all digits, so the search stays disabled.
    QTest::newRow("hyphen") << "060-0042"
                            << ""
                            << "060-004" << false;
    QTest::newRow("letter among digits") << "060a042"
                                         << ""
                                         << "060a042" << false;
    // Seven characters that are digits in Unicode but not ASCII 0 to 9: the field keeps them, yet
    // they do not make a searchable code.
    QTest::newRow("full-width digits") << ""
                                       << "０６０００４２"
                                       << "０６０００４２" << false;
    // A paste is cut to its first seven characters, and since those are digits the search is
    // allowed.
    QTest::newRow("ten digits pasted") << ""
                                       << "0600042999"
                                       << "0600042" << true;
  }

  void PostalCodeCheck() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, entry);
    QFETCH(bool, searchable);
    MainWindowFixture window;
    TForm1& form = *window.form;
    QVERIFY(PerformAll(form, {"radio2"}));
    if (pasted.isEmpty()) {
      QTest::keyClicks(form.Edit1, typed);
    } else {
      QGuiApplication::clipboard()->setText(pasted);
      // The paste goes through the field's own key handling, as a user's does.
      QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(form.Edit1->text(), entry);
    QCOMPARE(form.Button1->isEnabled(), searchable);
  }

  void SearchAndCopy_data() {
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<QString>("shown");
    QTest::newRow("address") << QStringList{"pref 北海道", "city 札幌市中央区", "town 大通西", "search"} << "0600042";
    // One code can stand for several town areas: each gets its own line, with no line end after
    // the last.
    QTest::newRow("code on three rows")
        << QStringList{"radio2", "type 0600042", "search"}
        << "北海道札幌市中央区大通西\n北海道札幌市中央区大通東\n北海道札幌市中央区（町域不明）";
    QTest::newRow("code without hit") << QStringList{"radio2", "type 9999999", "search"} << kNotFound;
    // A business hit reads as the address, a space and the name of the business.
    QTest::newRow("business code") << QStringList{"radio2", "type 4100396", "search"}
                                   << QStringLiteral(u"静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場");
    QTest::newRow("business code on two rows")
        << QStringList{"radio2", "type 1008799", "search"}
        << QStringLiteral(u"東京都千代田区大手町２丁目３－１ 日本郵便　株式会社\n東京都千代田区大手町１ 私書箱");
  }

  void SearchAndCopy() {
    QFETCH(QStringList, gestures);
    QFETCH(QString, shown);
    MainWindowFixture window;
    // Business rows, one on a code that a national row has: that code answers as before.
    WriteBytes(
        window.folder / "data/JIGYOSYO.CSV",
        BusinessFileBytes({{u"0600042", u"同じ番号の事業所", u"北海道", u"札幌市中央区", u"大通西", u"１"},
                           {u"1008799", u"日本郵便　株式会社", u"東京都", u"千代田区", u"大手町", u"２丁目３－１"},
                           {u"1008799", u"私書箱", u"東京都", u"千代田区", u"大手町", u"１"},
                           {u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"}}));
    TForm1& form = *window.form;
    // A known text to start from, so the comparison after the copy cannot pass on what an earlier
    // row left behind.
    QGuiApplication::clipboard()->setText(QStringLiteral(u"held before"));
    QVERIFY(PerformAll(form, gestures));
    QCOMPARE(form.Memo1->toPlainText(), shown);
    // toPlainText() gives a line break for a soft line separator as well as for a new paragraph.
    // Counting the blocks shows that each row is a paragraph of its own: two breaks, three blocks.
    QCOMPARE(form.Memo1->document()->blockCount(), shown.count(u'\n') + 1);
    // The search itself shows no box, even without a hit, so the single box counted below belongs
    // to the copy.
    QVERIFY(window.recorders.boxes.shown.empty());

    QVERIFY(PerformAll(form, {"copy"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    QCOMPARE(window.recorders.boxes.shown.size(), std::size_t{1});
    const platform::MessageBoxRequest& box = window.recorders.boxes.shown[0];
    QVERIFY(box.text == u"検索結果をテキストデータとして任意の箇所に貼り付けられます！");
    QVERIFY(box.caption == u"情報");
    QCOMPARE(box.icon, platform::MessageIcon::Information);
    QCOMPARE(box.owner, form.Handle());
    QVERIFY(!box.topmost);
  }
};

QTEST_MAIN(SearchInteractionTest)
#include "SearchInteractionTest.moc"
