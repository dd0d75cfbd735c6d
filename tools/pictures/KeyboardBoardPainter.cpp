/*
 * Paints the finder's keyboard and one transparent highlight per key, both in the units of the
 * band tables and enlarged by a single scale. The lower band tells which keys are white, and the
 * upper band gives the black keys' rectangles and the white keys' share between them. The full
 * picture is built back to front: case, white keys, black keys, each painted over the one before.
 * A highlight uses the same tables and scale, so it lines up with the keyboard when laid over it.
 */
#include "KeyboardBoardPainter.h"

#include "Drawing.h"

#include <QMMusic/finders/BoardLayouts.h>

#include <QPainter>
#include <QPainterPath>

namespace KeyboardBoardPainter {

namespace {

using QMMusic::PianoKeySpan;

constexpr double ReferenceWidth = QMMusic::BoardReferenceWidth;
constexpr double ReferenceHeight = QMMusic::BoardReferenceHeight;
// One factor serves both axes and comes from the width alone, so Width and Height must keep the
// reference board's proportions.
constexpr double Scale = double(Width) / ReferenceWidth;
constexpr double KeysTop = QMMusic::PianoUpperBandTop;
constexpr double BlackBottom = QMMusic::PianoLowerBandTop;
constexpr double WhiteBottom = QMMusic::PianoLowerBandBottom;

// Gives the key's first span in the band, or null if the band lacks it. The pointer leads into the
// caller's vector and is valid only as long as that lives.
const PianoKeySpan* spanOf(const QVector<PianoKeySpan>& band, int key)
{
    for (const PianoKeySpan& span : band) {
        if (span.key == key)
            return &span;
    }
    return nullptr;
}

bool isWhite(int key)
{
    // Only white keys reach down into the lower band, so being found there is the test.
    return spanOf(QMMusic::pianoLowerBand(), key) != nullptr;
}

QRectF whiteRect(const PianoKeySpan& span)
{
    return QRectF(span.left, KeysTop, span.right - span.left, WhiteBottom - KeysTop);
}

QRectF blackRect(const PianoKeySpan& span)
{
    return QRectF(span.left, KeysTop, span.right - span.left, BlackBottom - KeysTop);
}

// The part of a key a press names it in: a black key's rectangle, or a white key's lower
// span joined with its part of the upper band.
QPainterPath keyShape(int key)
{
    // A key that is in neither band gives an empty path, and its highlight stays fully
    // transparent.
    QPainterPath shape;
    const PianoKeySpan* upper = spanOf(QMMusic::pianoUpperBand(), key);
    const PianoKeySpan* lower = spanOf(QMMusic::pianoLowerBand(), key);
    if (lower) {
        shape.addRect(QRectF(lower->left, BlackBottom, lower->right - lower->left, WhiteBottom - BlackBottom));
        if (upper) {
            QPainterPath top;
            // The upper part reaches 0.5 below BlackBottom to overlap the lower one, so that
            // united() merges them into one outline with no seam across the key.
            top.addRect(QRectF(upper->left, KeysTop, upper->right - upper->left, BlackBottom - KeysTop + 0.5));
            shape = shape.united(top);
        }
        return shape;
    }
    if (upper)
        shape.addRect(blackRect(*upper));
    return shape;
}

void paintCase(QPainter& painter)
{
    QLinearGradient lacquer(0, 0, 0, KeysTop);
    lacquer.setColorAt(0.0, QColor(8, 8, 10));
    lacquer.setColorAt(0.55, QColor(34, 32, 34));
    lacquer.setColorAt(0.8, QColor(14, 14, 16));
    lacquer.setColorAt(1.0, QColor(24, 22, 24));
    // The fill covers the whole board although the gradient ends at KeysTop; below that the last
    // colour simply continues. It must come first, since a new QImage has undefined pixels.
    painter.fillRect(QRectF(0, 0, ReferenceWidth, ReferenceHeight), lacquer);
    // A soft sheen along the fallboard.
    QLinearGradient sheen(0, 18, 0, 30);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 22));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, 18, ReferenceWidth, 12), sheen);
    // The felt strip the keys rest under.
    painter.fillRect(QRectF(16, KeysTop - 3, ReferenceWidth - 32, 3), QColor(120, 18, 26));
    QLinearGradient bed(0, WhiteBottom, 0, ReferenceHeight);
    bed.setColorAt(0.0, QColor(30, 28, 30));
    bed.setColorAt(0.2, QColor(10, 10, 12));
    bed.setColorAt(1.0, QColor(22, 22, 24));
    painter.fillRect(QRectF(0, WhiteBottom, ReferenceWidth, ReferenceHeight - WhiteBottom), bed);
}

void paintWhiteKeys(QPainter& painter)
{
    for (const PianoKeySpan& span : QMMusic::pianoLowerBand()) {
        const QRectF key = whiteRect(span);
        QLinearGradient ivory(0, key.top(), 0, key.bottom());
        ivory.setColorAt(0.0, QColor(206, 204, 198));
        ivory.setColorAt(0.08, QColor(250, 249, 244));
        ivory.setColorAt(0.92, QColor(244, 242, 236));
        ivory.setColorAt(1.0, QColor(214, 210, 202));
        painter.setBrush(ivory);
        painter.setPen(QPen(QColor(96, 96, 100), 0.4));
        // The top is raised by 2, more than the corner radius of 0.8, which hides the rounding
        // above KeysTop and leaves 1 of the felt's 3 units in sight.
        painter.drawRoundedRect(key.adjusted(0.15, -2, -0.15, 0), 0.8, 0.8);
        // The key's front edge.
        painter.fillRect(QRectF(key.left() + 0.3, key.bottom(), key.width() - 0.6, 2.6), QColor(186, 182, 174));
    }
    // paintBlackKeys sets no pen of its own and relies on this one to stay without outlines.
    painter.setPen(Qt::NoPen);
}

void paintBlackKeys(QPainter& painter)
{
    for (const PianoKeySpan& span : QMMusic::pianoUpperBand()) {
        // The upper band also lists the white keys' parts between the black ones.
        if (isWhite(span.key))
            continue;
        const QRectF key = blackRect(span).adjusted(0.3, -2, -0.3, 0);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawRoundedRect(key.translated(0.8, 1.2), 0.8, 0.8);
        QLinearGradient ebony(key.left(), 0, key.right(), 0);
        ebony.setColorAt(0.0, QColor(40, 40, 44));
        ebony.setColorAt(0.25, QColor(20, 20, 22));
        ebony.setColorAt(1.0, QColor(8, 8, 10));
        painter.setBrush(ebony);
        painter.drawRoundedRect(key, 0.8, 0.8);
        // The sloped front and a glint on the top.
        painter.fillRect(QRectF(key.left() + 0.8, key.bottom() - 4, key.width() - 1.6, 3.4), QColor(58, 58, 62));
        painter.fillRect(QRectF(key.left() + 1.4, key.top() + 3, 0.8, key.height() - 9), QColor(255, 255, 255, 36));
    }
}

}  // namespace

QImage keyboard()
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Drawing::prepare(painter);
    painter.scale(Scale, Scale);
    painter.setPen(Qt::NoPen);
    paintCase(painter);
    paintWhiteKeys(painter);
    paintBlackKeys(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage keyHighlight(int key)
{
    QImage image = Drawing::transparentImage(Width, Height);
    QPainter painter(&image);
    Drawing::prepare(painter);
    painter.scale(Scale, Scale);
    const QPainterPath shape = keyShape(key);
    QColor fill = Drawing::Colour::accent;
    // The dark key underneath needs a denser tint to show the colour: 215 of 255 against 150.
    fill.setAlpha(isWhite(key) ? 150 : 215);
    painter.setBrush(fill);
    painter.setPen(QPen(Drawing::Colour::accentDark, 0.8));
    painter.drawPath(shape);
    return image;
}

}  // namespace KeyboardBoardPainter
