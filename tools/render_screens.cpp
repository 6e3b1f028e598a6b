// render-screens PROGRAM_FOLDER OUTPUT_FOLDER: pictures of the main window in four states, of
// the keyword window, of the address list window and of the about box, as PNG files, drawn on the offscreen platform
// from the national and business files and about.dat in PROGRAM_FOLDER/data. For the documentation.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <cstdio>

#include "ui/AddressListForm.h"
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

  // A customer list as it comes from a spreadsheet, converted by the real reader.
  QGuiApplication::clipboard()->setText(QStringLiteral(
      u"顧客\t住所\n山田商店\t東京都千代田区丸の内１－１－１\n田中工務店\t横浜市港北区日吉４丁目１－１\n"
      u"佐藤様\t府中市本町２－１\n鈴木様\t北海道札幌市中央区北一条西２丁目\n高橋様\t大阪府大阪市北区どこか町１\n"));
  form.ListConversion1->trigger();
  TAddressListForm* list = form.AddressListForm;
  list->HeaderCheck->setChecked(true);
  list->PasteTable();
  QEventLoop converted;
  QObject::connect(list, &TAddressListForm::ConversionFinished, &converted, &QEventLoop::quit);
  list->StartConversion();
  converted.exec();
  list->RowsView->resizeColumnsToContents();
  saved &= Save(list, outputFolder, "list-window.png");

  about.show();
  saved &= Save(&about, outputFolder, "about-box.png");
  return saved ? 0 : 1;
}
