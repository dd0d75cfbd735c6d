/*
 * Paints the pickers' arrow by moving the painter's origin near the lower right corner and filling
 * a fixed triangle there.
 */
#include <QMWidgets/pickers/DropDownArrow.h>

#include <QPainter>
#include <QPolygon>

namespace QMWidgets {

void drawDropDownArrow(QPainter& painter, const QSize& size)
{
    painter.setBrush(QBrush(Qt::white));
    // For a 40 x 30 face the origin becomes (30, 22), which puts the tip at (34, 26).
    painter.translate(size.width() - 10, size.height() - 8);
    const QPolygon triangle(QVector<QPoint>{QPoint(0, 0), QPoint(8, 0), QPoint(4, 4)});
    painter.drawPolygon(triangle, Qt::OddEvenFill);
}

}  // namespace QMWidgets
