/*
 * Registers its own members as the platform's services by pointer.
 */
#include "QtServices.h"

#include <QApplication>
#include <QMetaObject>

void QtApplication::RequestQuit() {
  // Queued: QCoreApplication::quit() does nothing while no event loop runs.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QtServices::QtServices(std::u16string title) : application_(std::move(title)) {
  platform::SetApplication(&application_);
  platform::SetMessageBoxService(&boxes_);
}

QtServices::~QtServices() {
  // The pointers are withdrawn here, while the members they point to still exist; the members are
  // destroyed after this body.
  platform::SetMessageBoxService(nullptr);
  platform::SetApplication(nullptr);
}
