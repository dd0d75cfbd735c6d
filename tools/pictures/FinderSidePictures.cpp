#include "FinderSidePictures.h"

#include "Drawing.h"
#include "InstrumentArt.h"

#include <QPainter>
#include <QPainterPath>

namespace FinderSidePictures {

namespace {

void paintStage(QPainter& painter)
{
    QRadialGradient spot(Width * 0.35, Height * 0.3, Height * 0.75);
    spot.setColorAt(0.0, QColor(78, 76, 74));
    spot.setColorAt(1.0, QColor(20, 20, 22));
    painter.fillRect(QRectF(0, 0, Width, Height), spot);
}

// In the style of the other instrument drawings: 100 by 260 units, warm wood, dark outline.
void drawViolin(QPainter& painter)
{
    const QPen outline(QColor(34, 22, 14), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath body;
    body.moveTo(50, 96);
    body.cubicTo(80, 94, 90, 112, 84, 134);
    body.cubicTo(80, 146, 70, 148, 72, 160);
    body.cubicTo(74, 170, 94, 176, 92, 206);
    body.cubicTo(90, 240, 64, 250, 50, 250);
    body.cubicTo(36, 250, 10, 240, 8, 206);
    body.cubicTo(6, 176, 26, 170, 28, 160);
    body.cubicTo(30, 148, 20, 146, 16, 134);
    body.cubicTo(10, 112, 20, 94, 50, 96);
    body.closeSubpath();
    painter.setPen(outline);
    QRadialGradient varnish(QPointF(40, 150), 110);
    varnish.setColorAt(0.0, QColor(226, 130, 56));
    varnish.setColorAt(1.0, QColor(104, 40, 12));
    painter.setBrush(varnish);
    painter.drawPath(body);
    // Scroll and peg box, neck and fingerboard.
    painter.setBrush(QColor(150, 70, 24));
    painter.drawEllipse(QPointF(50, 12), 8, 9);
    painter.drawRoundedRect(QRectF(45, 18, 10, 30), 3, 3);
    painter.setBrush(QColor(24, 18, 14));
    for (int i = 0; i < 2; ++i) {
        painter.drawRoundedRect(QRectF(37, 24 + i * 12, 8, 4), 2, 2);
        painter.drawRoundedRect(QRectF(55, 30 + i * 12, 8, 4), 2, 2);
    }
    painter.setBrush(QColor(20, 16, 14));
    painter.drawRoundedRect(QRectF(44.5, 46, 11, 120), 3, 3);
    // F-holes, bridge, tailpiece.
    painter.setPen(QPen(QColor(24, 10, 4), 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (double side : {-1.0, 1.0}) {
        QPainterPath f;
        f.moveTo(50 + side * 22, 168);
        f.cubicTo(50 + side * 14, 178, 50 + side * 26, 190, 50 + side * 18, 202);
        painter.drawPath(f);
    }
    painter.setPen(outline);
    painter.setBrush(QColor(232, 210, 166));
    painter.drawRect(QRectF(36, 186, 28, 4));
    painter.setBrush(QColor(20, 16, 14));
    QPainterPath tail;
    tail.moveTo(44, 206);
    tail.lineTo(56, 206);
    tail.lineTo(54, 242);
    tail.lineTo(46, 242);
    tail.closeSubpath();
    painter.drawPath(tail);
    painter.setPen(QPen(QColor(236, 232, 220, 210), 0.8));
    for (int i = 0; i < 4; ++i) {
        const double x = 46.5 + i * 2.3;
        painter.drawLine(QPointF(x, 22), QPointF(x, 208));
    }
}

}  // namespace

QImage left(const QString& instrument)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintStage(painter);
    const QRectF target(24, 28, 260, 584);
    // A soft shadow on the floor under the instrument.
    QRadialGradient floor(QPointF(target.center().x(), target.bottom()), 130);
    floor.setColorAt(0.0, QColor(0, 0, 0, 120));
    floor.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setBrush(floor);
    painter.setPen(Qt::NoPen);
    painter.save();
    painter.translate(target.center().x(), target.bottom());
    painter.scale(1.0, 0.16);
    painter.drawEllipse(QPointF(0, 0), 130, 130);
    painter.restore();
    if (instrument == QLatin1String("violin")) {
        const double scale = std::min(target.width() / 100.0, target.height() / 260.0);
        painter.translate(target.center().x() - 50 * scale, target.center().y() - 130 * scale);
        painter.scale(scale, scale);
        drawViolin(painter);
    } else {
        InstrumentArt::draw(painter, instrument, target);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage right(const QImage& board, bool keyboard)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintStage(painter);
    if (keyboard) {
        // Middle C's octave and its neighbours, keys standing upright.
        const double wanted = board.height() * double(Width) / Height;
        const QRectF source(board.width() * 0.43, 0, wanted, board.height());
        painter.drawImage(QRectF(0, 0, Width, Height), board, source);
    } else {
        // The head at the top, the neck running down.
        const QImage upright = board.transformed(QTransform().rotate(90));
        const double scale = double(Width) / upright.width();
        const QRectF source(0, 0, upright.width(), Height / scale);
        painter.drawImage(QRectF(0, 0, Width, Height), upright, source);
    }
    QLinearGradient fade(0, Height * 0.6, 0, Height);
    fade.setColorAt(0.0, QColor(20, 20, 22, 0));
    fade.setColorAt(1.0, QColor(20, 20, 22, 220));
    painter.fillRect(QRectF(0, 0, Width, Height), fade);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace FinderSidePictures
