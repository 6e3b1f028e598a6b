// Closes the modal box that the code under test opens, from inside its event loop. close runs on
// the box once it shows (it may record what the box shows and close it as a user does); a box
// still open after that, because a gesture missed, is closed anyway, so that a test fails rather
// than hangs. Checks belong after the box has closed, in the test's own body.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class ModalCloser {
 public:
  explicit ModalCloser(std::function<void(QWidget& box)> close);
  ModalCloser(const ModalCloser&) = delete;
  ModalCloser& operator=(const ModalCloser&) = delete;

  // The box that showed, or nullptr if none has; to compare with, as the box may be gone.
  const QWidget* Shown() const { return shown_; }

 private:
  std::function<void(QWidget& box)> close_;
  QTimer timer_;
  const QWidget* shown_ = nullptr;
};

// A key to the box as a user's key goes (to its control that has the focus), and the wait for
// the box to close: a button's own letter clicks it a moment later, as a user sees it pressed.
void PressInBox(QWidget& box, Qt::Key key);
