// The keyword window as the user drives it, by keys only: opened with Ctrl+F or the menu, a
// query typed, the hits walked with the arrow keys, Return to show a code in the main window,
// the copy of the selected hits; words typed as people type them, one character at a time; the
// index built beside the window; where the window opens; long hits and the controls' names as
// screen readers have them. The screen is a wide one (wide-screen.json), with room beside the
// main window.
#include <QAccessible>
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
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <future>

#include "MainWindowFixture.h"
#include "tests/support/Eventually.h"
#include "ui/KeywordForm.h"
#include "ui/WindowPlacement.h"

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

QSet<QString> ItemCodes(const QListWidget* list) {
  QSet<QString> codes;
  for (int i = 0; i < list->count(); ++i) codes << list->item(i)->data(Qt::UserRole).toString();
  return codes;
}

// Waits as the user does, with the window's events running.
bool EventuallyShown(const std::function<bool()>& condition) {
  return Eventually([&] {
    QApplication::processEvents();
    return condition();
  });
}

// Holds the store's index build back until released, or until it goes out of scope.
class IndexHold {
 public:
  explicit IndexHold(SearchProgram& searcher) {
    auto make = searcher.MakeKeywordIndex;
    searcher.MakeKeywordIndex = [make, released = released_](const platform::LineList& national,
                                                             const platform::LineList& business) {
      released.wait();
      return make(national, business);
    };
  }
  ~IndexHold() { Release(); }
  void Release() {
    if (!releasedOnce_) release_.set_value();
    releasedOnce_ = true;
  }

 private:
  std::promise<void> release_;
  std::shared_future<void> released_ = release_.get_future().share();
  bool releasedOnce_ = false;
};

long long CoveredArea(const QRect& a, const QRect& b) {
  QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// Real rows of the published files for the words people type.
std::vector<NationalRow> TypingRows() {
  return {
      {u"1000001", u"東京都", u"千代田区", u"千代田", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾁﾖﾀﾞ"},
      {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾏﾙﾉｳﾁ(ﾂｷﾞﾉﾋﾞﾙｦﾉｿﾞｸ)"},
      {u"1000013", u"東京都", u"千代田区", u"霞が関", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ｶｽﾐｶﾞｾｷ"},
      {u"0140026", u"秋田県", u"大仙市", u"大曲丸ノ内町", u"ｱｷﾀｹﾝ", u"ﾀﾞｲｾﾝｼ", u"ｵｵﾏｶﾞﾘﾏﾙﾉｳﾁﾏﾁ"},
      {u"3000000", u"茨城県", u"土浦市", u"以下に掲載がない場合", u"ｲﾊﾞﾗｷｹﾝ", u"ﾂﾁｳﾗｼ", u"ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ"},
      {u"3840000", u"長野県", u"小諸市", u"以下に掲載がない場合", u"ﾅｶﾞﾉｹﾝ", u"ｺﾓﾛｼ", u"ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ"},
  };
}
std::vector<BusinessRow> TypingBusinesses() {
  return {
      {u"0608406", u"北海道テレビ放送　株式会社", u"北海道", u"札幌市中央区", u"北１条西", u"１丁目６番地"},
      {u"0608707", u"札幌テレビ放送　株式会社　（ＳＴＶ）　どさんこワイド２１２", u"北海道", u"札幌市中央区",
       u"北一条西", u"８丁目１－１（札幌中央郵便局私書箱第２１２号）"},
      {u"3848501", u"小諸市役所", u"長野県", u"小諸市", u"相生町", u"３丁目３ー３"},
      {u"7448585", u"下松市役所", u"山口県", u"下松市", u"大手町", u"３丁目３－３"},
      {u"9808442", u"イオン　株式会社", u"宮城県", u"仙台市青葉区", u"中央", u"３丁目３－３"},
  };
}

}  // namespace

class KeywordWindowTest : public QObject {
  Q_OBJECT

  // Opens the keyword window with Ctrl+F in the main window and waits for it to take the keys
  // and for its index.
  TKeywordForm* Open(MainWindowFixture& window) {
    QTest::keyClick(window.form.get(), Qt::Key_F, Qt::ControlModifier);
    TKeywordForm* keywords = window.form->KeywordForm;
    if (keywords && !QTest::qWaitFor([&] { return QApplication::activeWindow() == keywords; }))
      qWarning("the keyword window did not become active");
    if (!Eventually([&] { return window.form->Searcher->KeywordSearchReady(); })) qWarning("no index");
    return keywords;
  }
  static void WriteTypingBusinesses(MainWindowFixture& window) {
    WriteBytes(window.folder / "data/JIGYOSYO.CSV", BusinessFileBytes(TypingBusinesses()));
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
    QCOMPARE(QApplication::focusWidget(), keywords->queryEdit);
    QCOMPARE(keywords->windowTitle(), QStringLiteral(u"キーワードで探す"));
    QTest::keyClick(keywords->queryEdit, Qt::Key_Escape);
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
      keywords->queryEdit->clear();
      Type(keywords->queryEdit, QString::fromUtf16(query));
      QCOMPARE(ItemTexts(keywords->hitList), marunouchi);
      QCOMPARE(keywords->countLabel->text(), QStringLiteral(u"2 件"));
    }
    QTest::keyClick(keywords->queryEdit, Qt::Key_Space);
    Type(keywords->queryEdit, QStringLiteral(u"とうきょう"));
    QCOMPARE(ItemTexts(keywords->hitList), marunouchi.mid(1));

    keywords->queryEdit->clear();
    Type(keywords->queryEdit, QStringLiteral(u"富士通"));
    QCOMPARE(ItemTexts(keywords->hitList),
             QStringList{QStringLiteral(u"410-0396  静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場")});

    keywords->queryEdit->clear();
    Type(keywords->queryEdit, QStringLiteral(u"たすうちょう"));
    QCOMPARE(keywords->hitList->count(), 200);
    QCOMPARE(keywords->countLabel->text(), QStringLiteral(u"250 件中、先頭の 200 件を表示"));

    Type(keywords->queryEdit, QStringLiteral(u"x"));
    QCOMPARE(keywords->hitList->count(), 0);
    QCOMPARE(keywords->countLabel->text(), QStringLiteral(u"該当するデータが見つかりませんでした！"));
    QVERIFY(!keywords->showButton->isEnabled());
    QVERIFY(!keywords->copyButton->isEnabled());
  }

  void ReturnShowsTheHitInTheMainWindow() {
    MainWindowFixture window(NationalFile(Rows()));
    WriteBusinesses(window);
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    Type(keywords->queryEdit, QStringLiteral(u"まるのうち"));
    QCOMPARE(keywords->hitList->currentRow(), 0);
    QTest::keyClick(keywords->queryEdit, Qt::Key_Down);  // the arrow keys move through the hits
    QCOMPARE(keywords->hitList->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), keywords->queryEdit);  // the keys stay with the entry
    QTest::keyClick(keywords->queryEdit, Qt::Key_Return);
    QVERIFY(window.form->RadioButton2->isChecked());
    QCOMPARE(window.form->Edit1->text(), QStringLiteral("1000005"));
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral(u"東京都千代田区丸の内"));
    QVERIFY(window.form->Button2->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));

    // A business code, from the list itself.
    Open(window);
    keywords->queryEdit->clear();
    Type(keywords->queryEdit, QStringLiteral(u"ふじつう 沼津"));
    QCOMPARE(keywords->hitList->count(), 0);  // a business name has no reading
    keywords->queryEdit->clear();
    Type(keywords->queryEdit, QStringLiteral(u"沼津　富士通"));
    QTest::keyClick(keywords->queryEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), keywords->hitList);
    QTest::keyClick(keywords->hitList, Qt::Key_Return);
    QCOMPARE(window.form->Edit1->text(), QStringLiteral("4100396"));
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral(u"静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場"));

    // A double click on a hit does the same.
    Open(window);
    keywords->queryEdit->clear();
    Type(keywords->queryEdit, QStringLiteral(u"霞"));
    QPoint hit = keywords->hitList->visualItemRect(keywords->hitList->item(0)).center();
    QTest::mouseClick(keywords->hitList->viewport(), Qt::LeftButton, {}, hit);  // a double click's first press
    QTest::mouseDClick(keywords->hitList->viewport(), Qt::LeftButton, {}, hit);
    QCOMPARE(window.form->Edit1->text(), QStringLiteral("1000013"));
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral(u"東京都千代田区霞が関"));
    QVERIFY(window.recorders.boxes.shown.empty());
  }

  void CopyCopiesTheSelectedHits() {
    MainWindowFixture window(NationalFile(Rows()));
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    Type(keywords->queryEdit, QStringLiteral(u"千代田"));
    QTest::keyClick(keywords->queryEdit, Qt::Key_Tab);
    QTest::keyClick(keywords->hitList, Qt::Key_Down, Qt::ShiftModifier);  // both hits selected
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(keywords->hitList, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral(u"100-0005  東京都千代田区丸の内\n100-0013  東京都千代田区霞が関\n"));

    QTest::keyClick(keywords->hitList, Qt::Key_Up);  // one selected
    QGuiApplication::clipboard()->clear();
    QVERIFY(keywords->copyButton->isEnabled());
    QTest::keyClick(keywords->hitList, Qt::Key_Tab);
    QTest::keyClick(keywords->showButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), keywords->copyButton);
    QTest::keyClick(keywords->copyButton, Qt::Key_Space);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(u"100-0005  東京都千代田区丸の内\n"));
  }

  // Each word typed one character at a time, as a keyboard and an input method give it: after
  // every keystroke the hits hold all those of the whole word, and the whole word has its own.
  void EveryPrefixHoldsTheWholeWordsHits_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("code");
    const std::pair<const char16_t*, const char*> words[] = {
        {u"霞が関", "1000013"},    {u"霞ヶ関", "1000013"},        {u"かすみがせき", "1000013"},
        {u"丸ノ内", "1000005"},    {u"丸の内", "0140026"},        {u"テレビ放送株式会社", "0608406"},
        {u"100ー0001", "1000001"}, {u"中央3丁目3ー3", "9808442"}, {u"相生町3丁目3ー3", "3848501"},
        {u"小諸 3-3", "3848501"},
    };
    for (const auto& [word, code] : words)
      QTest::newRow(QString::fromUtf16(word).toUtf8().constData()) << QString::fromUtf16(word) << QString(code);
  }
  void EveryPrefixHoldsTheWholeWordsHits() {
    QFETCH(QString, word);
    QFETCH(QString, code);
    MainWindowFixture window(NationalFile(TypingRows()));
    WriteTypingBusinesses(window);
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    std::vector<QSet<QString>> prefixHits;
    for (QChar c : word) {
      Type(keywords->queryEdit, QString(c));
      QVERIFY(!keywords->WaitsForIndex());
      prefixHits.push_back(ItemCodes(keywords->hitList));
    }
    QCOMPARE(keywords->queryEdit->text(), word);
    const QSet<QString>& whole = prefixHits.back();
    QStringList faults;
    if (!whole.contains(code)) faults << QStringLiteral(u"%1 does not find %2").arg(word, code);
    for (std::size_t length = 1; length < prefixHits.size(); ++length)
      if (!prefixHits[length - 1].contains(whole))
        faults << QStringLiteral(u"%1 misses hits of %2").arg(word.left(static_cast<int>(length)), word);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
  }

  // A keystroke before the index is ready neither waits for it nor finds nothing: the window
  // says that the index is being built and lists the hits by itself once it is ready.
  void TheHitsAppearByThemselvesOnceTheIndexIsReady() {
    MainWindowFixture window(NationalFile(Rows()));
    IndexHold hold(*window.form->Searcher);
    QTest::keyClick(window.form.get(), Qt::Key_F, Qt::ControlModifier);
    TKeywordForm* keywords = window.form->KeywordForm;
    QVERIFY(keywords);
    Type(keywords->queryEdit, QStringLiteral(u"丸の"));
    QCOMPARE(keywords->countLabel->text(), QStringLiteral(u"索引を作成中…"));
    QCOMPARE(keywords->hitList->count(), 0);
    QVERIFY(keywords->WaitsForIndex());
    QVERIFY(!keywords->showButton->isEnabled());
    Type(keywords->queryEdit, QStringLiteral(u"内"));  // typing goes on meanwhile
    QCOMPARE(keywords->countLabel->text(), QStringLiteral(u"索引を作成中…"));

    hold.Release();
    QVERIFY(EventuallyShown([&] { return keywords->countLabel->text() == QStringLiteral(u"2 件"); }));
    QCOMPARE(ItemTexts(keywords->hitList), (QStringList{QStringLiteral(u"014-0026  秋田県大仙市大曲丸ノ内町"),
                                                        QStringLiteral(u"100-0005  東京都千代田区丸の内")}));
    QVERIFY(!keywords->WaitsForIndex());
    QVERIFY(keywords->showButton->isEnabled());
  }

  // Beside the owner where the screen has room for it, else where it covers the least; on the
  // screen either way.
  void PlacementBesideTheOwner_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("expected");
    const QSize size(300, 200);
    QTest::newRow("right") << QRect(0, 0, 400, 300) << QRect(QPoint(400, 0), size);
    QTest::newRow("left") << QRect(600, 100, 400, 300) << QRect(QPoint(300, 100), size);
    QTest::newRow("below") << QRect(200, 0, 600, 300) << QRect(QPoint(200, 300), size);
    QTest::newRow("above") << QRect(200, 400, 600, 368) << QRect(QPoint(200, 200), size);
    QTest::newRow("right, moved up onto the screen") << QRect(0, 700, 400, 68) << QRect(QPoint(400, 568), size);
    QTest::newRow("no room: the least covered") << QRect(50, 50, 900, 650) << QRect(QPoint(50, 568), size);
    QTest::newRow("larger than the screen") << QRect(0, 0, 1024, 768) << QRect(QPoint(724, 0), size);
  }
  void PlacementBesideTheOwner() {
    QFETCH(QRect, owner);
    QFETCH(QRect, expected);
    const QRect screen(0, 0, 1024, 768);
    QCOMPARE(PlaceBeside(owner, QSize(300, 200), screen), expected);
    QCOMPARE(PlaceBeside(QRect(0, 0, 100, 100), QSize(2000, 1000), screen).topLeft(), screen.topLeft());
  }

  // The window opens beside the main window, stays where the user moves it, and Return brings
  // the main window to the front with its answer.
  void ItOpensBesideTheMainWindowAndNeverHidesTheAnswer() {
    MainWindowFixture window(NationalFile(Rows()));
    const QRect screen = window.form->screen()->availableGeometry();
    window.form->move(screen.topLeft() + QPoint(20, 20));
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    QVERIFY2(screen.contains(keywords->frameGeometry()), "on the screen");
    QCOMPARE(CoveredArea(keywords->frameGeometry(), window.form->frameGeometry()), 0);
    QCOMPARE(keywords->frameGeometry().left(), window.form->frameGeometry().right() + 1);

    const QPoint moved = keywords->pos() + QPoint(40, 60);  // where the user drags it
    keywords->move(moved);
    QTest::keyClick(keywords->queryEdit, Qt::Key_Escape);
    QVERIFY(!keywords->isVisible());
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    Open(window);
    QCOMPARE(keywords->pos(), moved);

    // Dragged over the main window, it stays there; the main window comes in front of it with the
    // answer, as the keyword window is not kept above it.
    keywords->move(window.form->pos());
    Type(keywords->queryEdit, QStringLiteral(u"霞"));
    QTest::keyClick(keywords->queryEdit, Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral(u"東京都千代田区霞が関"));
    QVERIFY(keywords->isVisible());
    QCOMPARE(keywords->pos(), window.form->pos());
    QCOMPARE(keywords->windowHandle()->transientParent(), nullptr);
    QCOMPARE(keywords->windowType(), Qt::Window);
  }

  // With no room beside it, the window covers as little of the main window as it can.
  void WithoutRoomItCoversTheLeast() {
    MainWindowFixture window(NationalFile(Rows()));
    const QRect screen = window.form->screen()->availableGeometry();
    window.form->setGeometry(screen.adjusted(40, 40, -40, -40));
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    QVERIFY2(screen.contains(keywords->frameGeometry()), "on the screen");
    QRect centred(QPoint(), keywords->frameGeometry().size());
    centred.moveCenter(window.form->frameGeometry().center());
    QVERIFY(CoveredArea(keywords->frameGeometry(), window.form->frameGeometry()) <
            CoveredArea(centred, window.form->frameGeometry()));
  }

  // A post-office box's hit is too long for the list at its default width: it ends in "…", with
  // no scrolling needed, and its tooltip and accessible description hold it whole.
  void ALongHitCanBeReadWhole() {
    MainWindowFixture window(NationalFile(Rows()));
    WriteTypingBusinesses(window);
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    Type(keywords->queryEdit, QStringLiteral("0608707"));
    QCOMPARE(keywords->hitList->count(), 1);
    const QString whole = QStringLiteral(
        u"060-8707  北海道札幌市中央区北一条西８丁目１－１（札幌中央郵便局私書箱第２１２号） "
        u"札幌テレビ放送　株式会社　（ＳＴＶ）　どさんこワイド２１２");
    QListWidgetItem* item = keywords->hitList->item(0);
    QCOMPARE(item->text(), whole);
    QRect shown = keywords->hitList->visualItemRect(item);
    QVERIFY(keywords->hitList->viewport()->rect().contains(shown));
    QCOMPARE(keywords->hitList->horizontalScrollBar()->maximum(), 0);
    QVERIFY2(keywords->hitList->fontMetrics().horizontalAdvance(whole) > shown.width(), "the hit is elided");
    QCOMPARE(keywords->hitList->textElideMode(), Qt::ElideRight);
    QCOMPARE(item->toolTip(), whole);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(keywords->hitList);
    QVERIFY(list);
    QStringList descriptions;
    for (int i = 0; i < list->childCount(); ++i) descriptions << list->child(i)->text(QAccessible::Description);
    QVERIFY2(descriptions.contains(whole), qPrintable(descriptions.join(u'|')));
  }

  // Every control, the entry's clear button too, has a name that screen readers speak.
  void EveryControlHasAnAccessibleName() {
    MainWindowFixture window(NationalFile(Rows()));
    TKeywordForm* keywords = Open(window);
    QVERIFY(keywords);
    Type(keywords->queryEdit, QStringLiteral(u"霞"));  // the clear button shows
    QList<QToolButton*> clear = keywords->queryEdit->findChildren<QToolButton*>();
    QCOMPARE(clear.size(), 1);
    QVERIFY(clear[0]->isVisible());
    QStringList names;
    for (QWidget* control : keywords->findChildren<QWidget*>()) {
      if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
          !qobject_cast<QAbstractItemView*>(control))
        continue;
      QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
      QVERIFY2(!name.isEmpty(), qPrintable(control->metaObject()->className()));
      names << name;
    }
    QCOMPARE(names.size(), 6);  // the entry, its clear button, the list and the three buttons
    QVERIFY(names.contains(QStringLiteral(u"キーワードのクリア")));
    QTest::mouseClick(clear[0], Qt::LeftButton);
    QCOMPARE(keywords->queryEdit->text(), QString());
  }
};

QTEST_MAIN(KeywordWindowTest)
#include "KeywordWindowTest.moc"
