// Where a second window goes so that it does not hide the window it works for.
#pragma once

#include <QRect>
#include <QSize>

// The frame of a window of `size` placed beside `owner` (a frame) inside `screen` (the screen's
// available area): right of it, else left, below or above, top or left edges aligned, wherever
// it then fits on the screen without covering the owner; where none does, the place among
// those, moved onto the screen, that covers the least of the owner.
QRect PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen);
