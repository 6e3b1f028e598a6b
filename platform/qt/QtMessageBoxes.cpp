#include "QtMessageBoxes.h"

#include <QMessageBox>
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
  box.exec();
}

}  // namespace platform
