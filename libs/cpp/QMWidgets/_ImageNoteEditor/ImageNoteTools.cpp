#include <QMWidgets/_ImageNoteEditor/ImageNoteTools.h>

#include <MGraphX/ImageEffects.h>

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace QMWidgets {
namespace ImageNoteTools {

namespace {

constexpr int BlurRadius = 10;
constexpr int FillAlpha = 200;
constexpr int EraserWidthFactor = 10;
constexpr int HighlighterWidthFactor = 8;
// Head strokes reach this far back along the shaft and this far to each side of it.
constexpr int HeadLength = 30;
constexpr int HeadHalfWidth = 12;
constexpr double HalfTurn = 3.14159;

}  // namespace

QPen toolPen(const QColor& colour, int thickness, bool dashed)
{
    return QPen(QBrush(colour), thickness, dashed ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen penToolPen(const QColor& colour, int thickness, bool dashed)
{
    return QPen(QBrush(colour), thickness, dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
}

QPen eraserPen(int thickness)
{
    return QPen(QBrush(QColor(0, 0, 0, 0)), EraserWidthFactor * thickness, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
}

QPen highlighterPen(const QColor& colour, int thickness)
{
    QPen pen;
    pen.setColor(colour);
    pen.setWidth(HighlighterWidthFactor * thickness);
    return pen;
}

QColor fillColour(const QColor& colour)
{
    QColor fill = colour;
    fill.setAlpha(FillAlpha);
    return fill;
}

QPen filledOvalPen(const QPen& toolPen, const QRect& oval)
{
    QPen pen = toolPen;
    if (oval.right() - oval.left() <= 4 || oval.bottom() - oval.top() <= 4)
        pen.setStyle(Qt::SolidLine);
    return pen;
}

void drawArrow(QPainter& painter, const QPoint& tail, const QPoint& tip)
{
    painter.drawLine(tail, tip);
    const float dx = static_cast<float>(tail.x() - tip.x());
    const float dy = static_cast<float>(tail.y() - tip.y());
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f)
        return;
    const float cosine = std::clamp(dx / length, -1.0f, 1.0f);
    painter.save();
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.translate(tip);
    // The head is drawn pointing along an axis, then turned onto the shaft.
    if (dy > 0) {
        painter.rotate(std::acos(cosine) * 180.0 / HalfTurn);
        painter.drawLine(0, 0, HeadLength, HeadHalfWidth);
        painter.drawLine(0, 0, HeadLength, -HeadHalfWidth);
    } else {
        painter.rotate(std::asin(cosine) * 180.0 / HalfTurn);
        painter.drawLine(0, 0, -HeadHalfWidth, -HeadLength);
        painter.drawLine(0, 0, HeadHalfWidth, -HeadLength);
    }
    painter.restore();
}

QImage blurredPatch(const QPixmap& picture, const QRect& area)
{
    // The blur reads and writes only inside its rectangle, so blurring the cut-out alone gives
    // the same pixels as blurring the whole picture there, without a copy of the whole picture
    // on every paint.
    const QImage patch = picture.copy(area).toImage();
    return MGraphX::blurRect(patch, patch.rect(), BlurRadius, false);
}

}  // namespace ImageNoteTools
}  // namespace QMWidgets
