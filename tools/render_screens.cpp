// render-screens PROGRAM_FOLDER OUTPUT_FOLDER: pictures of the main window in four states, of
// the keyword window and of the about box, as PNG files, drawn on the offscreen platform from
// the national and business files and about.dat in PROGRAM_FOLDER/data. For the documentation.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

#include "ui/AnsiQString.h"
#include "ui/KeywordForm.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// Chooses an item as the user's choice does, so that the list's handler runs.
void Choose(QComboBox* list, const QString& text) {
  int index = list->findText(text);
  if (index < 0) {
    std::fprintf(stderr, "render-screens: no item %s in %s\n", qPrintable(text), qPrintable(list->objectName()));
    std::exit(1);
  }
  list->setCurrentIndex(index);
  emit list->activated(index);
}

bool Save(QWidget* widget, const QString& folder, const char* name) {
  QString path = QDir(folder).filePath(QString::fromLatin1(name));
  bool saved = widget->grab().save(path);
  std::fprintf(saved ? stdout : stderr, saved ? "%s\n" : "render-screens: cannot write %s\n", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: render-screens PROGRAM_FOLDER OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QString programFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QString outputFolder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QDir::setCurrent(programFolder);  // about.dat is read from the working folder

  TForm1 form(nullptr, ToAnsi(programFolder));
  TAboutBox about(nullptr);
  form.show();
  bool saved = Save(&form, outputFolder, "main-window-a0.png");

  Choose(form.ComboBox1, QStringLiteral(u"東京都"));
  Choose(form.ComboBox2, QStringLiteral(u"千代田区"));
  saved &= Save(&form, outputFolder, "main-window-a2.png");

  Choose(form.ComboBox3, QStringLiteral(u"丸の内（次のビルを除く）"));
  form.Button1->click();
  saved &= Save(&form, outputFolder, "main-window-a4.png");

  form.RadioButton2->click();
  form.Edit1->setText(QStringLiteral("9850000"));  // three rows: three lines
  form.Button1->click();
  saved &= Save(&form, outputFolder, "main-window-b2.png");

  form.Find1->trigger();
  form.KeywordForm->queryEdit->setText(QStringLiteral(u"まるのうち"));
  while (form.KeywordForm->WaitsForIndex()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  form.KeywordForm->hitList->setCurrentRow(1);
  QApplication::processEvents();  // the layout takes the count's new width
  saved &= Save(form.KeywordForm, outputFolder, "keyword-window.png");

  about.show();
  saved &= Save(&about, outputFolder, "about-box.png");
  return saved ? 0 : 1;
}
