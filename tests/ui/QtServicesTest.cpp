// The platform's seams as the Qt program fills them: real modal message boxes, the title and
// a quit that waits for the event loop.
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "ModalCloser.h"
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
    // What the box showed, taken before it is closed and checked once it is.
    bool messageBox = false;
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    bool staysOnTop = false;
    ModalCloser closer([&](QWidget& box) {
      auto* shown = qobject_cast<QMessageBox*>(&box);
      if (!shown) return;
      messageBox = true;
      title = shown->windowTitle();
      text = shown->text();
      format = shown->textFormat();
      icon = shown->icon();
      buttons = shown->standardButtons();
      parent = shown->parentWidget();
      staysOnTop = shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      QTest::keyClick(shown, Qt::Key_Return);
    });

    QtServices services(u"Kelmora");
    platform::ShowMessageBox({owned ? static_cast<platform::WindowHandle>(owner.winId()) : platform::kNoWindow,
                              u"<b>本文</b>", u"見出し",
                              error ? platform::MessageIcon::Error : platform::MessageIcon::Information, topmost});
    QVERIFY(messageBox);
    QCOMPARE(title, QStringLiteral(u"見出し"));
    QCOMPARE(text, QStringLiteral(u"<b>本文</b>"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, error ? QMessageBox::Critical : QMessageBox::Information);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(parent, owned ? &owner : nullptr);
    QCOMPARE(staysOnTop, topmost);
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
