#include "QtMessageBoxes.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>
#include <QString>
#include <QWidget>

namespace platform {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      break;
  }
  return QMessageBox::Information;
}

}  // namespace

MessageAnswer QtMessageBoxes::Show(const MessageBoxRequest& request) {
  QWidget* owner = request.owner == kNoWindow ? nullptr : QWidget::find(static_cast<WId>(request.owner));
  bool question = request.buttons == MessageButtons::YesNo;
  QMessageBox box(BoxIcon(request.icon), QString::fromStdU16String(request.caption),
                  QString::fromStdU16String(request.text),
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  if (request.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (question) {
    // The words the system's own boxes use on Windows; Y or N alone answers, Escape says no.
    box.button(QMessageBox::Yes)->setText(QStringLiteral(u"はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral(u"いいえ(&N)"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
  }
  // Ctrl+C copies the caption and the text, laid out as the system's boxes on Windows copy them,
  // so that a user can pass a message on word for word.
  QShortcut copy(QKeySequence::Copy, &box);
  QObject::connect(&copy, &QShortcut::activated, [&box] {
    const QString line = QStringLiteral("---------------------------\n");
    QGuiApplication::clipboard()->setText(line + box.windowTitle() + u'\n' + line + box.text() + u'\n' + line);
  });
  box.exec();
  if (!question) return MessageAnswer::Ok;
  return box.clickedButton() == box.button(QMessageBox::Yes) ? MessageAnswer::Yes : MessageAnswer::No;
}

}  // namespace platform
