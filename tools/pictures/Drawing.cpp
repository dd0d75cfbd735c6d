#include "Drawing.h"

namespace Drawing {

QFont font(int pixelSize, bool bold, bool condensed)
{
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace Drawing

#include <QPainterPath>

#include <algorithm>

namespace Drawing {

void paintSkin(QPainter& painter, const QPainterPath& shape, const QRectF& bounds)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 4; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 28));
        painter.drawPath(shape.translated(2.0 + i, 3.0 + i));
    }
    QRadialGradient skin(bounds.center() - QPointF(bounds.width() * 0.18, bounds.height() * 0.22),
                         std::max(bounds.width(), bounds.height()) * 0.7);
    skin.setColorAt(0.0, QColor(252, 216, 190));
    skin.setColorAt(0.55, QColor(228, 170, 138));
    skin.setColorAt(1.0, QColor(168, 108, 82));
    painter.setBrush(skin);
    painter.setPen(QPen(QColor(110, 62, 44, 160), 1.2));
    painter.drawPath(shape);
    painter.restore();
}

void paintFingertip(QPainter& painter, const QPointF& centre, double radiusX, double radiusY)
{
    QPainterPath tip;
    const QRectF bounds(centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY);
    tip.addEllipse(bounds);
    paintSkin(painter, tip, bounds);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 226, 150));
    painter.drawEllipse(QPointF(centre.x(), centre.y() - radiusY * 0.45), radiusX * 0.55, radiusY * 0.3);
    painter.restore();
}

void paintInlay(QPainter& painter, const QPointF& centre, double radius, bool dark, double outlineWidth)
{
    QRadialGradient pearl(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    if (dark) {
        pearl.setColorAt(0.0, QColor(70, 50, 40));
        pearl.setColorAt(1.0, QColor(24, 16, 12));
    } else {
        pearl.setColorAt(0.0, QColor(252, 250, 244));
        pearl.setColorAt(0.5, QColor(222, 226, 230));
        pearl.setColorAt(1.0, QColor(190, 180, 196));
    }
    painter.setBrush(pearl);
    painter.setPen(QPen(QColor(0, 0, 0, 70), outlineWidth));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
}

}  // namespace Drawing
