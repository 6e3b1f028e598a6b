#include "QtMessageBoxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>
#include <QString>
#include <QWidget>

namespace platform {

void QtMessageBoxes::Show(const MessageBoxRequest& request) {
  QWidget* owner = request.owner == kNoWindow ? nullptr : QWidget::find(static_cast<WId>(request.owner));
  QMessageBox box(request.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  QString::fromStdU16String(request.caption), QString::fromStdU16String(request.text), QMessageBox::Ok,
                  owner);
  box.setTextFormat(Qt::PlainText);
  if (request.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Ctrl+C copies the caption and the text, laid out as the system's boxes on Windows copy them,
  // so that a user can pass a message on word for word.
  QShortcut copy(QKeySequence::Copy, &box);
  QObject::connect(&copy, &QShortcut::activated, [&box] {
    const QString line = QStringLiteral("---------------------------\n");
    QGuiApplication::clipboard()->setText(line + box.windowTitle() + u'\n' + line + box.text() + u'\n' + line);
  });
  box.exec();
}

}  // namespace platform
