// The address list window as a user drives it, by keys: a table pasted with Ctrl+V, the header
// switch and the address column chosen, the conversion, the filter, a candidate picked with F2,
// the copy (both parts of the clipboard) and the save (the file's bytes), a save over the list's
// own file only when the user says yes, a save in code page 932 refused with the rows it cannot
// hold, and a long list that leaves the window answering.
// A stand-in reader answers, so that the window's handling is tested, not the reader's rules.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "MainWindowFixture.h"
#include "ModalCloser.h"
#include "platform/Utf8.h"
#include "tests/addresslist/FakeLookup.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScratchFolder.h"
#include "ui/AddressListForm.h"
#include "ui/AddressListModel.h"
#include "ui/QtServices.h"

namespace {

// The sample readings, and a gate: the reading of row `gateRow` (counted from 1) waits until the
// test opens it, at most ten seconds.
struct GatedLookup : FakeLookup {
  struct Gate {
    std::atomic<int> read{0};
    int gateRow = 0;
    std::atomic<bool> open{false};
    std::atomic<bool> timedOut{false};
  };
  explicit GatedLookup(std::shared_ptr<Gate> gate) : FakeLookup(Sample()), gate_(std::move(gate)) {}
  address::Reading Read(std::u16string_view text) const override {
    if (++gate_->read == gate_->gateRow) {
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!gate_->open && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      gate_->timedOut = !gate_->open;
    }
    return FakeLookup::Read(text);
  }
  std::shared_ptr<Gate> gate_;
};

QString ModelText(const TAddressListModel* model, int row, int column) {
  return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

// Each key to the widget that has the focus. A button's Alt key clicks it the way a user sees
// it, pressed for a moment: the click comes after that.
void Keys(QWidget* window, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
  for (auto [key, modifiers] : keys) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key, modifiers);
    if (modifiers != Qt::AltModifier) continue;
    const auto buttons = window->findChildren<QAbstractButton*>();
    QTest::qWaitFor([&] { return std::none_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isDown(); }); });
  }
}

constexpr auto kNone = Qt::NoModifier;
constexpr auto kAlt = Qt::AltModifier;

}  // namespace

class AddressListWindowTest : public QObject {
  Q_OBJECT

  std::shared_ptr<GatedLookup::Gate> gate = std::make_shared<GatedLookup::Gate>();

  std::unique_ptr<TAddressListForm> OpenForm() {
    gate = std::make_shared<GatedLookup::Gate>();
    auto form =
        std::make_unique<TAddressListForm>(nullptr, [gate = gate] { return std::make_unique<GatedLookup>(gate); });
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("the list window did not become active");
    form->PasteButton->setFocus();
    return form;
  }
  static bool Convert(TAddressListForm& form) {
    QSignalSpy finished(&form, &TAddressListForm::ConversionFinished);
    Keys(&form, {{Qt::Key_R, kAlt}});
    return finished.count() > 0 || finished.wait(30000);
  }

 private slots:
  // Opened with Ctrl+L, with the real reader: a file opened, converted and saved gives the same
  // bytes as kelmora-convert with the same choices.
  void CtrlLOpensItAndItsSaveIsTheConvertersOutput() {
    MainWindowFixture window;
    QTest::keyClick(window.form.get(), Qt::Key_L, Qt::ControlModifier);
    TAddressListForm* list = window.form->AddressListForm;
    QVERIFY(list);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == list; }));
    QCOMPARE(QApplication::focusWidget(), list->PasteButton);
    // The menu opens the same window, once.
    list->close();
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    QTest::keyClick(window.form.get(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return window.form->File1->isVisible(); }));
    QTest::keyClick(window.form->File1, Qt::Key_L);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == list; }));
    QCOMPARE(window.form->AddressListForm, list);
    const std::string input = window.folder / "一覧.csv";
    WriteBytes(input, platform::UnicodeToUtf8(u"東京都千代田区丸の内\r\n\"100-0005, 2F\"\r\nxyz\r\n"));
    list->ChooseInputFile = [&] { return QString::fromStdString(input); };
    Keys(list, {{Qt::Key_O, kAlt}});
    QCOMPARE(list->Model->rowCount(), 3);
    QVERIFY(Convert(*list));
    QCOMPARE(list->Model->Results().size(), 3u);
    const std::string saved = window.folder / "窓.csv";
    QString suggested;
    list->ChooseOutputFile = [&](const QString& suggestion) {
      suggested = suggestion;
      return QString::fromStdString(saved);
    };
    Keys(list, {{Qt::Key_S, kAlt}});
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral(u"一覧_変換.csv"));
    const std::string converted = window.folder / "converted.csv";
    std::string command =
        std::string(KELMORA_CONVERT) + " '" + window.folder.Path() + "' '" + input + "' '" + converted + "'";
    QCOMPARE(std::system(command.c_str()), 0);
    QVERIFY(!ReadBytes(saved).empty());
    QVERIFY(ReadBytes(saved) == ReadBytes(converted));
    // Saving over the list it came from asks first; declined, the list stays as it was.
    const std::string before = ReadBytes(input);
    list->ChooseOutputFile = [&](const QString&) { return QString::fromStdString(input); };
    Keys(list, {{Qt::Key_S, kAlt}});
    QCOMPARE(window.recorders.boxes.shown.size(), 1u);
    QVERIFY(window.recorders.boxes.shown[0].buttons == platform::MessageButtons::YesNo);
    QCOMPARE(ReadBytes(input), before);
  }

  // Saving over the file the list came from, by its name or through a link to it, asks in a real
  // box, answered by a key: only はい writes it, with what a save elsewhere writes.
  void SavingOverTheListsOwnFileAsksFirst_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("overwritten");
    QTest::newRow("N") << int(Qt::Key_N) << false << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << false;
    QTest::newRow("Return on the default") << int(Qt::Key_Return) << false << false;
    QTest::newRow("N, through a link") << int(Qt::Key_N) << true << false;
    QTest::newRow("Y") << int(Qt::Key_Y) << false << true;
  }

  void SavingOverTheListsOwnFileAsksFirst() {
    QFETCH(int, key);
    QFETCH(bool, throughLink);
    QFETCH(bool, overwritten);
    QtServices services(u"Kelmora");
    auto form = OpenForm();
    ScratchFolder scratch;
    const std::string input = scratch.Path() + "/一覧.csv";
    const std::string list = platform::UnicodeToUtf8(u"東京都千代田区丸の内1-1\r\n府中市本町\r\n");
    WriteBytes(input, list);
    form->ChooseInputFile = [&] { return QString::fromStdString(input); };
    Keys(form.get(), {{Qt::Key_O, kAlt}});
    QVERIFY(Convert(*form));
    const std::string elsewhere = scratch.Path() + "/結果.csv";
    form->ChooseOutputFile = [&](const QString&) { return QString::fromStdString(elsewhere); };
    Keys(form.get(), {{Qt::Key_S, kAlt}});
    QVERIFY(ReadBytes(elsewhere) != list);

    std::string target = input;
    if (throughLink) {
      std::filesystem::create_directory(Utf8Path(scratch.Path() + "/別"));
      target = scratch.Path() + "/別/リンク.csv";
      std::filesystem::create_symlink(Utf8Path(input), Utf8Path(target));
    }
    form->ChooseOutputFile = [&](const QString&) { return QString::fromStdString(target); };
    QString question;
    ModalCloser closer([&](QWidget& box) {
      if (auto* shown = qobject_cast<QMessageBox*>(&box)) question = shown->text();
      PressInBox(box, Qt::Key(key));
    });
    Keys(form.get(), {{Qt::Key_S, kAlt}});
    QVERIFY(closer.Shown());
    QVERIFY2(question.contains(QDir::toNativeSeparators(QString::fromStdString(target))), qPrintable(question));
    QCOMPARE(ReadBytes(input), overwritten ? ReadBytes(elsewhere) : list);
  }

  // A list whose file has gone since it was opened has no file to keep: a new file is saved
  // without a question.
  void AListWhoseFileIsGoneSavesWithoutAsking() {
    RecordingMessageBoxes boxes;
    auto form = OpenForm();
    ScratchFolder scratch;
    const std::string input = scratch.Path() + "/一覧.csv";
    WriteBytes(input, platform::UnicodeToUtf8(u"東京都千代田区丸の内1-1\r\n"));
    form->ChooseInputFile = [&] { return QString::fromStdString(input); };
    Keys(form.get(), {{Qt::Key_O, kAlt}});
    QVERIFY(Convert(*form));
    std::filesystem::rename(Utf8Path(input), Utf8Path(scratch.Path() + "/古い一覧.csv"));
    const std::string saved = scratch.Path() + "/結果.csv";
    form->ChooseOutputFile = [&](const QString&) { return QString::fromStdString(saved); };
    Keys(form.get(), {{Qt::Key_S, kAlt}});
    QVERIFY(boxes.shown.empty());
    QVERIFY(!ReadBytes(saved).empty());
  }

  // Also under Wine, where keys sent to a window just shown go astray, so clicked as a user
  // clicks: the list window opened from the main window's menu over a program folder with a
  // Japanese name, a pasted list converted by the real reader and saved into a folder with a
  // Japanese name.
  void APastedListIsConvertedAndSavedInJapaneseFolders() {
    MainWindowFixture window(NationalFile(TestRows()), "郵便番号検索");
    window.form->ListConversion1->trigger();
    TAddressListForm* list = window.form->AddressListForm;
    QVERIFY(list && list->isVisible());
    QGuiApplication::clipboard()->setText(
        QStringLiteral(u"東京都千代田区丸の内１－１\n北海道札幌市中央区大通西\n札幌市中央区どこか\n府中市本町\n"));
    Click(list->PasteButton);
    QCOMPARE(list->Model->rowCount(), 4);
    QSignalSpy finished(list, &TAddressListForm::ConversionFinished);
    Click(list->ConvertButton);
    QVERIFY(finished.count() > 0 || finished.wait(30000));
    std::filesystem::create_directory(Utf8Path(window.folder / "保存先"));
    const std::string saved = window.folder / "保存先/結果.csv";
    list->ChooseOutputFile = [&](const QString&) { return QString::fromStdString(saved); };
    Click(list->SaveButton);
    QVERIFY(window.recorders.boxes.shown.empty());
    QCOMPARE(ReadBytes(saved),
             std::string("\xEF\xBB\xBF") +
                 platform::UnicodeToUtf8(
                     u"東京都千代田区丸の内１－１,100-0005,一致,,東京都,千代田区,丸の内,１－１,\r\n"
                     u"北海道札幌市中央区大通西,060-0042,一致,,北海道,札幌市中央区,大通西,,\r\n"
                     u"札幌市中央区どこか,060-0042,市区町村まで,掲載なし,北海道,札幌市中央区,,どこか,\r\n"
                     u"府中市本町,,不明,市区町村が不明,,,,,\r\n"));
  }

  void PasteChooseConvertFilterPickCopyAndSave() {
    RecordingMessageBoxes boxes;
    auto form = OpenForm();
    QGuiApplication::clipboard()->setText(
        QStringLiteral(u"メモ\tお届け先\nA\t東京都千代田区丸の内1-1\nB\t府中市本町\nC\t北海道札幌市中央区どこか\n"));
    Keys(form.get(), {{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_H, kAlt}});
    QVERIFY(form->HeaderCheck->isChecked());
    QCOMPARE(form->Model->rowCount(), 3);
    // No column is titled as an address: the first is taken; the user moves the choice to the second.
    QCOMPARE(form->AddressColumnsList->item(0)->checkState(), Qt::Checked);
    Keys(form.get(), {{Qt::Key_A, kAlt}, {Qt::Key_Space, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Space, kNone}});
    QCOMPARE(QApplication::focusWidget(), form->AddressColumnsList);
    QCOMPARE(form->AddressColumnsList->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(form->AddressColumnsList->item(1)->checkState(), Qt::Checked);

    QVERIFY(Convert(*form));
    const TAddressListModel* model = form->Model;
    // The new columns follow the input's two: code, verdict, reason, ...
    QCOMPARE(ModelText(model, 0, 2), QStringLiteral("100-0005"));
    QCOMPARE(ModelText(model, 0, 3), QStringLiteral(u"一致"));
    QCOMPARE(ModelText(model, 1, 2), QStringLiteral("183-0027,726-0004"));
    QCOMPARE(ModelText(model, 1, 3), QStringLiteral(u"候補あり"));
    QCOMPARE(ModelText(model, 2, 3), QStringLiteral(u"市区町村まで"));
    QCOMPARE(ModelText(model, 2, 4), QStringLiteral(u"掲載なし"));
    QVERIFY(form->CountsLabel->text().contains(QStringLiteral(u"一致 1　候補あり 1　市区町村まで 1　不明 0")));

    // Only the rows that need a look; the ambiguous one comes first. Its code cell is picked with F2.
    Keys(form.get(), {{Qt::Key_L, kAlt}});
    QCOMPARE(form->Filter->rowCount(), 2);
    Keys(form.get(), {{Qt::Key_T, kAlt},
                      {Qt::Key_Home, Qt::ControlModifier},
                      {Qt::Key_Right, kNone},
                      {Qt::Key_Right, kNone},
                      {Qt::Key_F2, kNone}});
    auto* candidates = form->RowsView->findChild<QComboBox*>(QStringLiteral("CandidateBox"));
    QVERIFY(candidates);
    QCOMPARE(Items(candidates), (QStringList{QStringLiteral("183-0027"), QStringLiteral("726-0004")}));
    Keys(form.get(), {{Qt::Key_Down, kNone}, {Qt::Key_Return, kNone}});
    QTRY_COMPARE(ModelText(model, 1, 2), QStringLiteral("726-0004"));  // the editor commits when Return is handled
    QCOMPARE(ModelText(model, 1, 3), QStringLiteral(u"選択済み"));
    QCOMPARE(form->Filter->rowCount(), 2);  // the picked row stays in view
    Keys(form.get(), {{Qt::Key_L, kAlt}});
    QCOMPARE(form->Filter->rowCount(), 3);

    // Copy in the 〒 form: TAB text and an HTML table of text cells, every row in the input's order.
    Keys(form.get(), {{Qt::Key_F, kAlt}, {Qt::Key_Down, kNone}});
    QCOMPARE(form->CodeFormBox->currentIndex(), 2);
    Keys(form.get(), {{Qt::Key_C, kAlt}});
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(
        copied->text(),
        QStringLiteral(
            u"メモ\tお届け先\t郵便番号\t判定\t理由\t都道府県\t市区町村\t町域\t番地以降\t事業所・建物\r\n"
            u"A\t東京都千代田区丸の内1-1\t〒100-0005\t一致\t\t東京都\t千代田区\t丸の内\t1-1\t\r\n"
            u"B\t府中市本町\t〒726-0004\t選択済み\t\t\t府中市\t本町\t\t\r\n"
            u"C\t北海道札幌市中央区どこか\t〒060-0000\t市区町村まで\t掲載なし\t北海道\t札幌市中央区\t\tどこか\t\r\n"));
    QVERIFY(copied->html().contains(QStringLiteral(u"td{mso-number-format:\"\\@\";}")));
    QVERIFY(copied->html().contains(
        QStringLiteral(u"<tr><td>B</td><td>府中市本町</td><td>〒726-0004</td><td>選択済み</td><td></td><td></td>")));

    // Only the code, saved as UTF-8 CSV into a folder with a Japanese name.
    Keys(form.get(),
         {{Qt::Key_F, kAlt}, {Qt::Key_Up, kNone}, {Qt::Key_Up, kNone}, {Qt::Key_I, kAlt}, {Qt::Key_U, kAlt}});
    for (int i = 1; i < form->OutputColumnsList->count(); ++i)
      Keys(form.get(), {{Qt::Key_Down, kNone}, {Qt::Key_Space, kNone}});
    ScratchFolder scratch;
    std::filesystem::create_directory(Utf8Path(scratch.Path() + "/住所一覧"));
    const std::string saved = scratch.Path() + "/住所一覧/結果.csv";
    form->ChooseOutputFile = [&](const QString&) { return QString::fromStdString(saved); };
    Keys(form.get(), {{Qt::Key_S, kAlt}});
    QVERIFY(boxes.shown.empty());
    QCOMPARE(ReadBytes(saved),
             std::string("\xEF\xBB\xBF") + platform::UnicodeToUtf8(u"郵便番号\r\n1000005\r\n7260004\r\n0600000\r\n"));
  }

  void ACodePage932SaveListsTheRowsItCannotHold() {
    RecordingMessageBoxes boxes;
    auto form = OpenForm();
    QGuiApplication::clipboard()->setText(QStringLiteral(u"東京都千代田区丸の内1-1\n森鷗外記念館\n𠮷野家\n"));
    Keys(form.get(), {{Qt::Key_V, Qt::ControlModifier}});
    QVERIFY(Convert(*form));
    Keys(form.get(), {{Qt::Key_E, kAlt}, {Qt::Key_Down, kNone}});
    QCOMPARE(form->EncodingBox->currentIndex(), 1);
    ScratchFolder scratch;
    const std::string saved = scratch.Path() + "/out.csv";
    form->ChooseOutputFile = [&](const QString&) { return QString::fromStdString(saved); };
    Keys(form.get(), {{Qt::Key_S, kAlt}});
    QCOMPARE(boxes.shown.size(), 1u);
    QString text = QString::fromStdU16String(boxes.shown[0].text);
    QVERIFY2(text.contains(QStringLiteral(u"\n2 行目：鷗\n3 行目：𠮷")), qPrintable(text));
    QVERIFY(!std::filesystem::exists(Utf8Path(saved)));
  }

  void ALongListLeavesTheWindowAnsweringAndCanBeCancelled() {
    auto form = OpenForm();
    QString rows;
    for (int i = 0; i < 100000; ++i)
      rows += i % 2 ? QStringLiteral(u"府中市本町\n") : QStringLiteral(u"東京都千代田区丸の内1-1\n");
    QGuiApplication::clipboard()->setText(rows);
    Keys(form.get(), {{Qt::Key_V, Qt::ControlModifier}});
    QCOMPARE(form->Model->rowCount(), 100000);

    // Halfway the reader waits for a tick of the window's own event loop: only a window that keeps
    // answering during the conversion gives it.
    gate->gateRow = 50000;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
      if (gate->read >= 50000) gate->open = true;
    });
    tick.start(1);
    QVERIFY(Convert(*form));
    QVERIFY(!gate->timedOut);
    QCOMPARE(form->Model->Results().size(), 100000u);
    QCOMPARE(form->ProgressBar->value(), 100000);

    // Cancelled while the reader waits: the rows done so far keep their results, the rest stay empty.
    gate->read = 0;
    gate->open = false;
    gate->gateRow = 3000;
    QSignalSpy finished(form.get(), &TAddressListForm::ConversionFinished);
    Keys(form.get(), {{Qt::Key_R, kAlt}});
    QVERIFY(form->CancelButton->isEnabled());
    form->CancelButton->setFocus();
    Keys(form.get(), {{Qt::Key_Space, kNone}});
    gate->open = true;
    QVERIFY(finished.wait(30000));
    QVERIFY(form->Model->Results().size() < 100000u);
    QVERIFY(form->CountsLabel->text().startsWith(QStringLiteral(u"キャンセルしました。")));
  }
};

QTEST_MAIN(AddressListWindowTest)
#include "AddressListWindowTest.moc"
