#include "QtServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

void QtMessageBoxes::Show(const platform::MessageBoxRequest& request) {
  QWidget* owner = request.owner == platform::kNoWindow ? nullptr : QWidget::find(static_cast<WId>(request.owner));
  QMessageBox::Icon icon =
      request.icon == platform::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information;
  QMessageBox box(icon, QString::fromStdU16String(request.caption), QString::fromStdU16String(request.text),
                  QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);  // a message is text, never markup
  if (request.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

void QtApplication::RequestQuit() {
  // Queued: QCoreApplication::quit() does nothing while no event loop runs.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QtServices::QtServices(std::u16string title) : application_(std::move(title)) {
  platform::SetApplication(&application_);
  platform::SetMessageBoxService(&boxes_);
}

QtServices::~QtServices() {
  platform::SetMessageBoxService(nullptr);
  platform::SetApplication(nullptr);
}
