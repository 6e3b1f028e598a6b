#include "ModalCloser.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

ModalCloser::ModalCloser(std::function<void(QWidget& box)> close) : close_(std::move(close)) {
  // Tests from the start of each event loop round until the box shows: the gesture that opens it
  // may itself need a few rounds.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QPointer<QWidget> box = QApplication::activeModalWidget();
    if (!box) return;
    timer_.stop();
    shown_ = box;
    close_(*box);
    if (box && box->isVisible()) box->close();
  });
  timer_.start(0);
}

void PressInBox(QWidget& box, Qt::Key key) {
  QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
  if (!QTest::qWaitFor([&box] { return !box.isVisible(); }, 2000)) qWarning("the box stayed open after the key");
}
