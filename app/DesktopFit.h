#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes so that it, with the frame the window manager draws around it, stays on the
// available desktop.

// The inside size nearest `wanted` whose frame fits into `available`; the room is never taken
// smaller than `smallest`, so a tiny desktop still gets a usable window.
QSize insideSizeOnDesktop(const QSize& wanted, const QSize& available, const QMargins& frame, const QSize& smallest);

// The top-left corner that moves `frame` the least onto `available`; a frame larger than the area
// keeps its top or left edge on it.
QPoint framePositionOnDesktop(const QRect& frame, const QRect& available);
