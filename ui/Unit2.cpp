/*
 * Builds the whole dialog in its constructor: a framed panel with a picture and four labels, and a
 * closing button below it. Fixed texts go in at once, while the two that come from the data file
 * start empty and are filled in last, each with its own fallback sentence. Positions are fixed
 * pixels, so the window's size is fixed as well.
 */
#include "Unit2.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "AnsiQString.h"
#include "FormFont.h"
#include "Pictures.h"
#include "platform/text/AboutFile.h"

TAboutBox* AboutBox = nullptr;

namespace {

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// A label of fixed width, one line, its text centred and cut off at both edges when too wide.
void FixCentred(QLabel* label, int width) {
  // Overrides the size that MakeLabel fitted to the text, so a text set later stays centred
  // without another resize.
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(false);
  label->resize(width, label->fontMetrics().height());
}

}  // namespace

TAboutBox::TAboutBox(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("AboutBox"));
  // CustomizeWindowHint drops the default decorations, so just the title, system menu and close
  // button named here are requested.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral(u"本アプリケーションについて"));
  setFont(FormFont());
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  setFixedSize(296, 248);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // a lowered outer and a raised inner bevel
  Panel1->setGeometry(16, 24, 264, 168);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setPixmap(ProgramPicture());
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setGeometry(24, 24, 32, 32);

  ProductName = MakeLabel(QStringLiteral("ProductName"), QStringLiteral("Kelmora"), Panel1, 68, 28);
  Version = MakeLabel(QStringLiteral("Version"), QString(), Panel1, 68, 42);
  Comments = MakeLabel(QStringLiteral("Comments"), QString(), Panel1, 20, 88);
  FixCentred(Comments, 224);
  Copyright = MakeLabel(QStringLiteral("Copyright"), QStringLiteral(u"© 2026 Kelmora Project"), Panel1, 62, 132);
  FixCentred(Copyright, 140);

  OKButton = new QPushButton(QStringLiteral(u"閉じる"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(208, 208, 72, 24);
  OKButton->setDefault(true);
  // Closing through accept ends a modal exec with the Accepted result.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  platform::AboutLines lines = platform::ReadAboutLines("data/about.dat");
  Version->setText(lines.version ? FromAnsi(*lines.version) : QStringLiteral(u"バージョンは不明です！"));
  // The label was sized for an empty text, so without this the version would be cut off.
  Version->adjustSize();
  Comments->setText(lines.information ? FromAnsi(*lines.information) : QStringLiteral(u"データベース情報は不明です！"));

  // rect() starts at 0,0, so its centre is half the dialog's size: on a 1920 by 1080 screen at
  // 0,0, (959,539) minus (147,123) puts the corner at (812,416).
  if (QScreen* desktop = screen()) move(desktop->geometry().center() - rect().center());
}
