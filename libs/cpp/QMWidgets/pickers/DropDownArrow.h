#pragma once

class QPainter;
class QSize;

namespace QMWidgets {

// The small white downward triangle (8 x 4 pixels, outlined with the painter's pen) that a
// drop-down picker paints near its lower right corner: 2 pixels from the right edge and
// 4 from the bottom. Moves the painter's origin.
void drawDropDownArrow(QPainter& painter, const QSize& size);

}  // namespace QMWidgets
