// The platform's seams as the Qt program fills them: real modal message boxes, the title and
// a quit that waits for the event loop.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ui/QtServices.h"

class QtServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void MessageBox_data() {
    QTest::addColumn<bool>("owned");
    QTest::addColumn<bool>("topmost");
    QTest::addColumn<bool>("error");
    QTest::newRow("owned by a window, information") << true << false << false;
    QTest::newRow("no owner, topmost, error") << false << true << true;
  }

  void MessageBox() {
    QFETCH(bool, owned);
    QFETCH(bool, topmost);
    QFETCH(bool, error);
    QWidget owner;
    owner.show();
    QMessageBox* shown = nullptr;
    QString title, text;
    QTimer closer;
    closer.setSingleShot(true);
    connect(&closer, &QTimer::timeout, [&] {
      shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!shown) return;
      title = shown->windowTitle();
      text = shown->text();
      QCOMPARE(shown->textFormat(), Qt::PlainText);
      QCOMPARE(shown->icon(), error ? QMessageBox::Critical : QMessageBox::Information);
      QCOMPARE(shown->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
      QCOMPARE(shown->parentWidget(), owned ? &owner : nullptr);
      QCOMPARE(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
      QTest::keyClick(shown, Qt::Key_Return);
    });
    closer.start(0);

    QtServices services(u"Kelmora");
    platform::ShowMessageBox({owned ? static_cast<platform::WindowHandle>(owner.winId()) : platform::kNoWindow,
                              u"<b>本文</b>", u"見出し",
                              error ? platform::MessageIcon::Error : platform::MessageIcon::Information, topmost});
    QVERIFY(shown);
    QCOMPARE(title, QStringLiteral(u"見出し"));
    QCOMPARE(text, QStringLiteral(u"<b>本文</b>"));
  }

  // Last: it runs the application's event loop to its end.
  void QuitRequestedBeforeTheLoop() {
    QtServices services(u"Kelmora");
    QVERIFY(platform::Application().Title() == u"Kelmora");
    platform::Application().RequestQuit();
    QVERIFY(!QCoreApplication::closingDown());
    QCOMPARE(QCoreApplication::exec(), 0);
  }
};

QTEST_MAIN(QtServicesTest)
#include "QtServicesTest.moc"
