// The platform's seams as the Qt program fills them: real modal message boxes, questions among
// them, the title and a quit that waits for the event loop.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "ModalCloser.h"
#include "ui/QtServices.h"

// Each case runs the real Qt message box or event loop behind the platform's free functions. A
// QtServices is built first, and the calls then go through platform:: without naming it. Showing a
// box blocks the test, so a ModalCloser set up beforehand receives the open box, copies its
// properties into locals and presses a key to end it. The checks run after the call has returned.
// The quit case comes last because Qt Test runs the slots in the order of their declaration.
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
    // The initial values here differ from those expected of a box, so a property that was never
    // copied does not pass for a right one in most checks.
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    bool staysOnTop = false;
    ModalCloser closer([&](QWidget& box) {
      auto* shown = qobject_cast<QMessageBox*>(&box);
      // Another kind of widget is left alone and messageBox stays false, which the check after the
      // call reports.
      if (!shown) return;
      messageBox = true;
      title = shown->windowTitle();
      text = shown->text();
      format = shown->textFormat();
      icon = shown->icon();
      buttons = shown->standardButtons();
      parent = shown->parentWidget();
      staysOnTop = shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      // OK is the only button expected, so Return must give MessageAnswer::Ok.
      QTest::keyClick(shown, Qt::Key_Return);
    });

    QtServices services(u"Kelmora");
    platform::MessageAnswer answer = platform::ShowMessageBox(
        {owned ? static_cast<platform::WindowHandle>(owner.winId()) : platform::kNoWindow, u"<b>本文</b>", u"見出し",
         error ? platform::MessageIcon::Error : platform::MessageIcon::Information, topmost});
    QCOMPARE(answer, platform::MessageAnswer::Ok);
    QVERIFY(messageBox);
    QCOMPARE(title, QStringLiteral(u"見出し"));
    QCOMPARE(text, QStringLiteral(u"<b>本文</b>"));
    // The text holds a b tag on purpose: under Qt::AutoText it would be taken for rich text and
    // the tags would vanish from what the user reads.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, error ? QMessageBox::Critical : QMessageBox::Information);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The owner window exists in both rows, but only the first passes its handle; the other box
    // must have no parent at all.
    QCOMPARE(parent, owned ? &owner : nullptr);
    QCOMPARE(staysOnTop, topmost);
  }

  // A question answered by a key as a user answers it: Y or N alone, Escape, or Enter on the
  // default button, which is いいえ.
  void Question_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
  }

  void Question() {
    QFETCH(int, key);
    QFETCH(bool, yes);
    QWidget owner;
    owner.show();
    QString yesText, noText;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalCloser closer([&](QWidget& box) {
      auto* shown = qobject_cast<QMessageBox*>(&box);
      if (!shown) return;
      buttons = shown->standardButtons();
      // button() gives null for a button the box lacks; the text then stays empty and the
      // comparison below fails instead of the test crashing.
      if (shown->button(QMessageBox::Yes)) yesText = shown->button(QMessageBox::Yes)->text();
      if (shown->button(QMessageBox::No)) noText = shown->button(QMessageBox::No)->text();
      if (shown->defaultButton()) defaultButton = shown->standardButton(shown->defaultButton());
      icon = shown->icon();
      PressInBox(*shown, Qt::Key(key));
    });

    QtServices services(u"Kelmora");
    platform::MessageAnswer answer =
        platform::ShowMessageBox({static_cast<platform::WindowHandle>(owner.winId()), u"上書きしますか？", u"見出し",
                                  platform::MessageIcon::Warning, false, platform::MessageButtons::YesNo});
    QCOMPARE(answer, yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    // The ampersand marks the mnemonic, which Qt itself binds to Alt+Y; the Y and N rows press the
    // letter without Alt.
    QCOMPARE(yesText, QStringLiteral(u"はい(&Y)"));
    QCOMPARE(noText, QStringLiteral(u"いいえ(&N)"));
    QCOMPARE(defaultButton, QMessageBox::No);
    QCOMPARE(icon, QMessageBox::Warning);
  }

  // Last: it runs the application's event loop to its end.
  void QuitRequestedBeforeTheLoop() {
    QtServices services(u"Kelmora");
    QVERIFY(platform::Application().Title() == u"Kelmora");
    platform::Application().RequestQuit();
    QVERIFY(!QCoreApplication::closingDown());
    // QCoreApplication::quit() does nothing while no loop runs, so the request must be held until
    // exec() starts. Were it lost, exec() would not return here.
    QCOMPARE(QCoreApplication::exec(), 0);
  }
};

QTEST_MAIN(QtServicesTest)
#include "QtServicesTest.moc"
