/*
 * Tries four positions around the owner, shifts each onto the screen and keeps the one that then
 * overlaps the owner least.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace {

// The rectangle moved the least to lie on the screen; one larger than the screen keeps its
// top left corner on it.
QRect OntoScreen(QRect frame, const QRect& screen) {
  // The outer max comes last so that the left edge wins for a frame that is too wide. With a
  // screen from 0 to 1919, a 400-wide frame at 1700 moves to 1520.
  frame.moveLeft(std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width())));
  frame.moveTop(std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height())));
  return frame;
}

long long CoveredArea(const QRect& frame, const QRect& owner) {
  QRect covered = frame.intersected(owner);
  return covered.isEmpty() ? 0 : static_cast<long long>(covered.width()) * covered.height();
}

}  // namespace

QRect PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen) {
  const QRect places[] = {
      QRect(QPoint(owner.right() + 1, owner.top()), size),
      QRect(QPoint(owner.left() - size.width(), owner.top()), size),
      QRect(QPoint(owner.left(), owner.bottom() + 1), size),
      QRect(QPoint(owner.left(), owner.top() - size.height()), size),
  };
  QRect best;
  long long bestCovered = -1;
  for (const QRect& place : places) {
    QRect frame = OntoScreen(place, screen);
    long long covered = CoveredArea(frame, owner);
    // A negative bestCovered means nothing is chosen yet. The strict comparison lets the earlier
    // place win a tie.
    if (bestCovered < 0 || covered < bestCovered) {
      best = frame;
      bestCovered = covered;
    }
  }
  return best;
}
