/*
 * Sets up a main window on a scratch program folder and drives it with simulated keys and clicks.
 * The constructor prepares the data folder before it makes the form, then shows the form and waits
 * for it to become active. Perform splits a text gesture into a verb and an argument and passes it
 * to a list, Edit1 or a button; PerformAll stops at the first that fails.
 */
#include "MainWindowFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

const std::vector<NationalRow>& TestRows() {
  static const std::vector<NationalRow> rows = {
      {u"0600001", u"北海道", u"札幌市中央区", u"北一条西"},
      {u"0600042", u"北海道", u"札幌市中央区", u"大通西"},
      {u"0600042", u"北海道", u"札幌市中央区", u"大通東"},
      {u"0600042", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
      {u"0010000", u"北海道", u"札幌市北区", u"以下に掲載がない場合"},
      {u"1000005", u"東京都", u"千代田区", u"丸の内"},
  };
  return rows;
}

MainWindowFixture::MainWindowFixture(std::optional<std::string> nationalFile, std::string_view folderName)
    : programFolder(folderName.empty() ? folder.Path() : folder / folderName) {
  if (nationalFile)
    WriteBytes(programFolder + "/data/KEN_ALL.CSV", *nationalFile);
  else
    std::filesystem::create_directories(Utf8Path(programFolder + "/data"));
  form = std::make_unique<TForm1>(nullptr, Utf8Path(programFolder));
  // Kept as a copy, because a test may ask for the path after it has destroyed the form.
  std::u8string utf8 = form->Searcher->PrefectureFolder().u8string();
  prefectureFolder.assign(utf8.begin(), utf8.end());
  form->show();
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form.get())) qWarning("the main window did not become active");
}

// Members go in reverse order of declaration, so the form is destroyed while the recorders and the
// scratch folder still exist.
MainWindowFixture::~MainWindowFixture() = default;

bool Choose(QComboBox* list, const QString& item) {
  int target = list->findText(item, Qt::MatchExactly);
  if (target < 0 || !list->isEnabled() || !list->isVisible()) return false;
  list->showPopup();
  QAbstractItemView* view = list->view();
  if (!view->isVisible()) return false;
  // Home makes the count start at row 0: with （なし）, 北海道, 東京都, the target 東京都 is 2 and takes two
  // Downs.
  QTest::keyClick(view, Qt::Key_Home);
  for (int i = 0; i < target; ++i) QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Return);
  return !view->isVisible() && list->currentIndex() == target;
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

bool Perform(TForm1& form, const QString& gesture) {
  // The argument runs to the end of the gesture, spaces included: "type 12 3" types "12 3".
  QString verb = gesture.section(u' ', 0, 0), argument = gesture.section(u' ', 1);
  if (verb == u"pref") return Choose(form.ComboBox1, argument);
  if (verb == u"city") return Choose(form.ComboBox2, argument);
  if (verb == u"town") return Choose(form.ComboBox3, argument);
  if (verb == u"type" || verb == u"backspace") {
    if (!form.Edit1->isEnabled()) return false;
    if (verb == u"type")
      QTest::keyClicks(form.Edit1, argument);
    else
      QTest::keyClick(form.Edit1, Qt::Key_Backspace);
    // True says only that Edit1 was enabled, not that it accepted the keys.
    return true;
  }
  const std::pair<const char16_t*, QAbstractButton*> buttons[] = {{u"radio1", form.RadioButton1},
                                                                  {u"radio2", form.RadioButton2},
                                                                  {u"search", form.Button1},
                                                                  {u"copy", form.Button2}};
  QAbstractButton* button = nullptr;
  for (const auto& [name, candidate] : buttons)
    if (verb == QStringView(name)) button = candidate;
  // An unknown verb leaves button null and fails like a disabled button.
  if (!button || !button->isEnabled()) return false;
  Click(button);
  return true;
}

bool PerformAll(TForm1& form, const QStringList& gestures) {
  for (const QString& gesture : gestures)
    if (!Perform(form, gesture)) {
      qWarning("gesture not possible: %s", qPrintable(gesture));
      return false;
    }
  return true;
}

QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items.append(list->itemText(i));
  return items;
}
