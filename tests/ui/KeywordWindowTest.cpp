// The keyword window as the user drives it, by keys only: opened with Ctrl+F or the menu, a
// query typed, the hits walked with the arrow keys, Return to show a code in the main window,
// the copy of the selected hits.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "ui/KeywordForm.h"

namespace {

std::vector<NationalRow> Rows() {
  std::vector<NationalRow> rows = {
      {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾏﾙﾉｳﾁ(ﾂｷﾞﾉﾋﾞﾙｦﾉｿﾞｸ)"},
      {u"1000013", u"東京都", u"千代田区", u"霞が関", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ｶｽﾐｶﾞｾｷ"},
      {u"0140026", u"秋田県", u"大仙市", u"大曲丸ノ内町", u"ｱｷﾀｹﾝ", u"ﾀﾞｲｾﾝｼ", u"ｵｵﾏｶﾞﾘﾏﾙﾉｳﾁﾏﾁ"},
  };
  for (int i = 0; i < 250; ++i)  // more hits than the window lists
    rows.push_back({u"90" + QString::number(10000 + i).toStdU16String(), u"沖縄県", u"那覇市", u"多数町", u"ｵｷﾅﾜｹﾝ",
                    u"ﾅﾊｼ", u"ﾀｽｳﾁｮｳ"});
  return rows;
}

// Types text as a Japanese keyboard does: ASCII as keys, the rest as an input method commits it,
// one character at a time.
void Type(QWidget* entry, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(entry, c.toLatin1());
      continue;
    }
    QInputMethodEvent commit;
    commit.setCommitString(QString(c));
    QApplication::sendEvent(entry, &commit);
  }
}

QStringList ItemTexts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

}  // namespace

class KeywordWindowTest : public QObject {
  Q_OBJECT

  // Opens the keyword window with Ctrl+F in the main window and waits for it to take the keys.
  TKeywordForm* Open(MainWindowFixture& window) {
    QTest::keyClick(window.form.get(), Qt::Key_F, Qt::ControlModifier);
    TKeywordForm* keywords = window.form->KeywordForm;
    if (keywords && !QTest::qWaitFor([&] { return QApplication::activeWindow() == keywords; }))
      qWarning("the keyword window did not become active");
    return keywords;
  }
  static void WriteBusinesses(MainWindowFixture& window) {
    WriteBytes(
        window.folder / "data/JIGYOSYO.CSV",
        BusinessFileBytes({{u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"}}));
  }

 private slots:
  void CtrlFAndTheMenuOpenIt() {
    MainWindowFixture window(NationalFile(Rows()));
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    QVERIFY(keywords->isVisible());
    QCOMPARE(QApplication::focusWidget(), keywords->Edit1);
    QCOMPARE(keywords->windowTitle(), QStringLiteral(u"キーワードで探す"));
    QTest::keyClick(keywords->Edit1, Qt::Key_Escape);
    QVERIFY(!keywords->isVisible());

    // The file menu's first item, by its access key.
    window.form->activateWindow();  // what a window manager does when the other window closes
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    QTest::keyClick(window.form.get(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return window.form->File1->isVisible(); }));
    QTest::keyClick(window.form->File1, Qt::Key_K);
    QVERIFY(QTest::qWaitFor([&] { return keywords->isVisible(); }));
    QCOMPARE(window.form->KeywordForm, keywords);  // one keyword window
    QCOMPARE(window.form->File1->actions(),
             (QList<QAction*>{window.form->Find1, window.form->ListConversion1, window.form->N1, window.form->Exit1}));
  }

  void TheListFollowsEveryKeystroke() {
    MainWindowFixture window(NationalFile(Rows()));
    WriteBusinesses(window);
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    const QStringList marunouchi{QStringLiteral(u"014-0026  秋田県大仙市大曲丸ノ内町"),
                                 QStringLiteral(u"100-0005  東京都千代田区丸の内")};
    for (const char16_t* query : {u"丸の内", u"まるのうち", u"ﾏﾙﾉｳﾁ", u"丸ノ内"}) {
      keywords->Edit1->clear();
      Type(keywords->Edit1, QString::fromUtf16(query));
      QCOMPARE(ItemTexts(keywords->ListBox1), marunouchi);
      QCOMPARE(keywords->Label3->text(), QStringLiteral(u"2 件"));
    }
    QTest::keyClick(keywords->Edit1, Qt::Key_Space);
    Type(keywords->Edit1, QStringLiteral(u"とうきょう"));
    QCOMPARE(ItemTexts(keywords->ListBox1), marunouchi.mid(1));

    keywords->Edit1->clear();
    Type(keywords->Edit1, QStringLiteral(u"富士通"));
    QCOMPARE(ItemTexts(keywords->ListBox1),
             QStringList{QStringLiteral(u"410-0396  静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場")});

    keywords->Edit1->clear();
    Type(keywords->Edit1, QStringLiteral(u"たすうちょう"));
    QCOMPARE(keywords->ListBox1->count(), 200);
    QCOMPARE(keywords->Label3->text(), QStringLiteral(u"250 件中、先頭の 200 件を表示"));

    Type(keywords->Edit1, QStringLiteral(u"x"));
    QCOMPARE(keywords->ListBox1->count(), 0);
    QCOMPARE(keywords->Label3->text(), QStringLiteral(u"該当するデータが見つかりませんでした！"));
    QVERIFY(!keywords->Button1->isEnabled());
    QVERIFY(!keywords->Button2->isEnabled());
  }

  void ReturnShowsTheHitInTheMainWindow() {
    MainWindowFixture window(NationalFile(Rows()));
    WriteBusinesses(window);
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    Type(keywords->Edit1, QStringLiteral(u"まるのうち"));
    QCOMPARE(keywords->ListBox1->currentRow(), 0);
    QTest::keyClick(keywords->Edit1, Qt::Key_Down);  // the arrow keys move through the hits
    QCOMPARE(keywords->ListBox1->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), keywords->Edit1);  // the keys stay with the entry
    QTest::keyClick(keywords->Edit1, Qt::Key_Return);
    QVERIFY(window.form->RadioButton2->isChecked());
    QCOMPARE(window.form->Edit1->text(), QStringLiteral("1000005"));
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral(u"東京都千代田区丸の内"));
    QVERIFY(window.form->Button2->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));

    // A business code, from the list itself.
    Open(window);
    keywords->Edit1->clear();
    Type(keywords->Edit1, QStringLiteral(u"ふじつう 沼津"));
    QCOMPARE(keywords->ListBox1->count(), 0);  // a business name has no reading
    keywords->Edit1->clear();
    Type(keywords->Edit1, QStringLiteral(u"沼津　富士通"));
    QTest::keyClick(keywords->Edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), keywords->ListBox1);
    QTest::keyClick(keywords->ListBox1, Qt::Key_Return);
    QCOMPARE(window.form->Edit1->text(), QStringLiteral("4100396"));
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral(u"静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場"));

    // A double click on a hit does the same.
    Open(window);
    keywords->Edit1->clear();
    Type(keywords->Edit1, QStringLiteral(u"霞"));
    QPoint hit = keywords->ListBox1->visualItemRect(keywords->ListBox1->item(0)).center();
    QTest::mouseClick(keywords->ListBox1->viewport(), Qt::LeftButton, {}, hit);  // a double click's first press
    QTest::mouseDClick(keywords->ListBox1->viewport(), Qt::LeftButton, {}, hit);
    QCOMPARE(window.form->Edit1->text(), QStringLiteral("1000013"));
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral(u"東京都千代田区霞が関"));
    QVERIFY(window.recorders.boxes.shown.empty());
  }

  void CopyCopiesTheSelectedHits() {
    MainWindowFixture window(NationalFile(Rows()));
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    Type(keywords->Edit1, QStringLiteral(u"千代田"));
    QTest::keyClick(keywords->Edit1, Qt::Key_Tab);
    QTest::keyClick(keywords->ListBox1, Qt::Key_Down, Qt::ShiftModifier);  // both hits selected
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(keywords->ListBox1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral(u"100-0005  東京都千代田区丸の内\n100-0013  東京都千代田区霞が関\n"));

    QTest::keyClick(keywords->ListBox1, Qt::Key_Up);  // one selected
    QGuiApplication::clipboard()->clear();
    QVERIFY(keywords->Button2->isEnabled());
    QTest::keyClick(keywords->ListBox1, Qt::Key_Tab);
    QTest::keyClick(keywords->Button1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), keywords->Button2);
    QTest::keyClick(keywords->Button2, Qt::Key_Space);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(u"100-0005  東京都千代田区丸の内\n"));
  }
};

QTEST_MAIN(KeywordWindowTest)
#include "KeywordWindowTest.moc"
