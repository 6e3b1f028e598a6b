// The main window's life and commands: the prefecture list it starts with, the ways it closes
// (each of which ends with the prefecture folder removed), the About command and the context
// menus' edit actions.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

#include "MainWindowFixture.h"
#include "ModalCloser.h"
#include "platform/Utf8.h"
#include "ui/Unit2.h"

namespace {

using Gesture = std::function<void(TForm1&)>;

void OpenContextMenu(QWidget* control) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), control->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(control, &event);
}

}  // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(std::optional<UpdateCheckResult>)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void PrefectureList_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("nationalFile");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("quitRequests");
    QTest::newRow("two prefectures") << true << QByteArray::fromStdString(NationalFile(TestRows()))
                                     << QStringList{"（なし）", "北海道", "東京都"} << 0;
    QTest::newRow("empty national file") << true << QByteArray() << QStringList{"（なし）"} << 0;
    QTest::newRow("no national file") << false << QByteArray() << QStringList{"（なし）"} << 1;
  }

  void PrefectureList() {
    QFETCH(bool, present);
    QFETCH(QByteArray, nationalFile);
    QFETCH(QStringList, items);
    QFETCH(int, quitRequests);
    MainWindowFixture window(present ? std::optional(nationalFile.toStdString()) : std::nullopt);
    QCOMPARE(Items(window.form->ComboBox1), items);
    QCOMPARE(window.form->ComboBox1->currentIndex(), 0);
    QCOMPARE(window.recorders.application.quitRequests, quitRequests);
    QCOMPARE(int(window.recorders.boxes.shown.size()), quitRequests);
  }

  // Dropped down, a list shows 20 items at a time, however many it holds.
  void ListShowsTwentyItems() {
    std::vector<NationalRow> rows;
    for (int i = 100; i < 130; ++i) {
      std::u16string number = platform::Utf8ToUnicode(std::to_string(i));
      rows.push_back({u"0100" + number, u"県" + number, u"市", u"町"});
    }
    MainWindowFixture window(NationalFile(rows));
    QComboBox* list = window.form->ComboBox1;
    QCOMPARE(list->count(), 31);
    list->showPopup();
    QAbstractItemView* view = list->view();
    QCOMPARE(view->viewport()->height() / view->sizeHintForRow(0), 20);
    list->hidePopup();
  }

  void Closing_data() {
    QTest::addColumn<Gesture>("close");
    QTest::newRow("close box") << Gesture([](TForm1& form) { form.close(); });
    QTest::newRow("Ctrl+E in the code entry") << Gesture([](TForm1& form) {
      QVERIFY(PerformAll(form, {"radio2", "type 123"}));
      QTest::keyClick(form.Edit1, Qt::Key_E, Qt::ControlModifier);
    });
    QTest::newRow("ToolButton1") << Gesture([](TForm1& form) { Click(form.ToolButton1); });
    QTest::newRow("File menu, Exit") << Gesture([](TForm1& form) {
      QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
      QTest::keyClick(form.File1, Qt::Key_X);
    });
  }

  // Closing the main window ends the event loop; the window is then destroyed and takes the
  // prefecture folder with it.
  void Closing() {
    QFETCH(Gesture, close);
    MainWindowFixture window;
    QVERIFY(Exists(window.PrefectureFolder()));
    QTimer user;
    user.setSingleShot(true);
    connect(&user, &QTimer::timeout, [&] { close(*window.form); });
    user.start(0);
    QCOMPARE(QApplication::exec(), 0);  // returns only when the last window has closed
    QVERIFY(!window.form->isVisible());
    window.form.reset();
    QVERIFY(!Exists(window.PrefectureFolder()));
  }

  void AboutCommand_data() {
    QTest::addColumn<Gesture>("open");
    QTest::newRow("Ctrl+A in the code entry") << Gesture([](TForm1& form) {
      QVERIFY(PerformAll(form, {"radio2", "type 123"}));
      QTest::keyClick(form.Edit1, Qt::Key_A, Qt::ControlModifier);
      QVERIFY(!form.Edit1->hasSelectedText());
    });
    QTest::newRow("ToolButton2") << Gesture([](TForm1& form) { Click(form.ToolButton2); });
    QTest::newRow("Help menu, About") << Gesture([](TForm1& form) {
      QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
      QTest::keyClick(form.Help1, Qt::Key_A);
    });
  }

  // The about box opens modally; Enter (its default button) closes it.
  void AboutCommand() {
    QFETCH(Gesture, open);
    MainWindowFixture window;
    TAboutBox about(nullptr);
    AboutBox = &about;
    ModalCloser closer([&](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
    open(*window.form);
    AboutBox = nullptr;
    QCOMPARE(closer.Shown(), &about);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
  }

  void UpdateCommand_data() {
    QTest::addColumn<std::optional<UpdateCheckResult>>("result");  // nothing: no check was given
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no update") << std::optional(UpdateCheckResult::NoUpdate) << false << false;
    QTest::newRow("failed") << std::optional(UpdateCheckResult::Failed) << true << false;
    QTest::newRow("update") << std::optional(UpdateCheckResult::Update) << false << true;
    QTest::newRow("no check given") << std::optional<UpdateCheckResult>() << true << false;
  }

  // The menu command runs the check the entry gave, with its item disabled meanwhile; a failure
  // is reported in the window's own box, an update closes the window with the item disabled.
  void UpdateCommand() {
    QFETCH(std::optional<UpdateCheckResult>, result);
    QFETCH(bool, reported);
    QFETCH(bool, closes);
    MainWindowFixture window;
    int checks = 0;
    bool enabledDuringCheck = true;
    if (result)
      window.form->SetUpdateCheck([&] {
        ++checks;
        enabledDuringCheck = window.form->LatestEdition1->isEnabled();
        return *result;
      });
    window.form->LatestEdition1->trigger();
    QCOMPARE(checks, result ? 1 : 0);
    if (result) QVERIFY(!enabledDuringCheck);
    QCOMPARE(window.form->isVisible(), !closes);
    QCOMPARE(window.form->LatestEdition1->isEnabled(), !closes);
    QCOMPARE(int(window.recorders.boxes.shown.size()), reported ? 1 : 0);
    if (reported) {
      const platform::MessageBoxRequest& box = window.recorders.boxes.shown[0];
      QCOMPARE(box.text, std::u16string(u"問題が発生したため、「最新版の確認と更新」処理を中止します！"));
      QCOMPARE(box.caption, std::u16string(u"エラー"));
      QCOMPARE(box.owner, window.form->Handle());
      QVERIFY(!box.topmost);
    }
  }

  void EditActions_data() {
    QTest::addColumn<bool>("onMemo");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("after");  // Edit1's text after a paste, the clipboard after a copy
    QTest::newRow("paste of text") << false << "0600042" << false << true << "0600042";
    QTest::newRow("paste with an empty clipboard") << false << "" << false << false << "";
    QTest::newRow("copy of a selection") << true << "held" << true << true << "北海道札幌市中央区大通西";
    QTest::newRow("copy without a selection") << true << "held" << false << false << "held";
  }

  // The context menus' actions work on the focused control, and only when they can.
  void EditActions() {
    QFETCH(bool, onMemo);
    QFETCH(QString, clipboard);
    QFETCH(bool, select);
    QFETCH(bool, available);
    QFETCH(QString, after);
    MainWindowFixture window;
    TForm1& form = *window.form;
    QVERIFY(PerformAll(form, {"radio2"}));
    if (onMemo) {
      QVERIFY(PerformAll(form, {"type 0600042", "search"}));
      QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
      QTest::keyClick(form.Memo1, Qt::Key_Home, Qt::ControlModifier);
      if (select) QTest::keyClick(form.Memo1, Qt::Key_End, Qt::ShiftModifier);
    }
    QGuiApplication::clipboard()->setText(clipboard);
    QWidget* control = onMemo ? static_cast<QWidget*>(form.Memo1) : form.Edit1;
    QMenu* menu = onMemo ? form.PopupMenu2 : form.PopupMenu1;
    QAction* action = onMemo ? form.EditCopy1 : form.EditPaste1;
    QCOMPARE(QApplication::focusWidget(), control);

    OpenContextMenu(onMemo ? form.Memo1->viewport() : control);
    QVERIFY(menu->isVisible());
    QCOMPARE(action->isEnabled(), available);
    QTest::keyClick(menu, onMemo ? Qt::Key_C : Qt::Key_P);
    if (menu->isVisible()) QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QCOMPARE(onMemo ? QGuiApplication::clipboard()->text() : form.Edit1->text(), after);
  }

  // The forms ask for their design faces; on a system without them a Japanese face stands in,
  // so that the texts and the code entry show Japanese rather than empty boxes.
  void JapaneseFaces() {
    MainWindowFixture window;
    for (const QWidget* control :
         {static_cast<const QWidget*>(window.form.get()), static_cast<const QWidget*>(window.form->Edit1)}) {
      QString family = QFontInfo(control->font()).family();
      QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese), qPrintable(family));
    }
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
