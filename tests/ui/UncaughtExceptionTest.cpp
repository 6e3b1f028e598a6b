// An exception that leaves an event handler is reported as the toolkit reports it, and the
// program goes on.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "platform/Exceptions.h"
#include "ui/RunHandler.h"

using Throw = std::function<void()>;
Q_DECLARE_METATYPE(Throw)

class UncaughtExceptionTest : public QObject {
  Q_OBJECT

 private slots:
  void Report_data() {
    QTest::addColumn<Throw>("handler");
    QTest::addColumn<QString>("message");
    QTest::newRow("platform error") << Throw([] { throw platform::EStringListError(3, 2); })
                                    << QString::fromStdU16String(platform::EStringListError(3, 2).Message());
    QTest::newRow("standard exception, UTF-8")
        << Throw([] { throw std::runtime_error("失敗 failure"); }) << QStringLiteral(u"失敗 failure");
  }

  void Report() {
    QFETCH(Throw, handler);
    QFETCH(QString, message);
    Recorders recorders;
    constexpr platform::WindowHandle kOwner = 0x4711;
    RunHandler(handler, kOwner);
    QCOMPARE(recorders.boxes.shown.size(), std::size_t{1});
    const platform::MessageBoxRequest& box = recorders.boxes.shown[0];
    QCOMPARE(QString::fromStdU16String(box.text), message);
    QVERIFY(box.caption == u"Kelmora");
    QCOMPARE(box.icon, platform::MessageIcon::Error);
    QCOMPARE(box.owner, kOwner);
    QVERIFY(!box.topmost);
    QCOMPARE(recorders.application.quitRequests, 0);
  }

  // A prefecture file with an empty line: listing its cities fails on that line, an error that
  // the query does not catch. The handler stops there; the window stays usable.
  void QueryErrorInAHandler() {
    MainWindowFixture window;
    TForm1& form = *window.form;
    WriteBytes(window.PrefectureFile("北海道"), Ansi(u"0600001,札幌市中央区,北一条西\r\n\r\n"));
    QVERIFY(Choose(form.ComboBox1, QStringLiteral(u"北海道")));

    QCOMPARE(window.recorders.boxes.shown.size(), std::size_t{1});
    const platform::MessageBoxRequest& box = window.recorders.boxes.shown[0];
    QVERIFY(box.text == platform::EStringListError(1, 0).Message());
    QVERIFY(box.caption == u"Kelmora");
    QCOMPARE(box.owner, form.Handle());
    QCOMPARE(window.recorders.application.quitRequests, 0);
    QVERIFY(!form.ComboBox2->isEnabled());
    QCOMPARE(form.LastPrefectureIndex, 0);

    QVERIFY(PerformAll(form, {"pref 東京都", "city 千代田区", "town 丸の内", "search"}));
    QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("1000005"));
  }
};

QTEST_MAIN(UncaughtExceptionTest)
#include "UncaughtExceptionTest.moc"
