#include "TunerPortraits.h"

#include "Drawing.h"
#include "Textures.h"

#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <map>

namespace TunerPortraits {

namespace {

constexpr double CentreX = FrameWidth / 2;

const QColor Ebony(22, 18, 16);
const QColor EbonyEdge(58, 50, 44);
const QColor Outline(20, 12, 8);
const QColor StringSteel(222, 220, 212);
const QColor StringBronze(214, 178, 118);
const QColor Bone(236, 228, 206);
const QColor Chrome(196, 198, 204);

// How the drawing of one instrument reaches its textures at the right density.
struct Canvas
{
    QPainter& painter;
    double pixelsPerUnit;
};

QBrush woodBrush(const Canvas& canvas, const QRectF& bounds, const QColor& light, const QColor& dark,
                 const QString& seed)
{
    const double density = std::max(1.0, canvas.pixelsPerUnit);
    const QSize size(std::max(8, int(bounds.width() * density)), std::max(8, int(bounds.height() * density)));
    QBrush brush(Textures::wood(size, light, dark, seed));
    QTransform placement;
    placement.translate(bounds.left(), bounds.top());
    placement.scale(1.0 / density, 1.0 / density);
    brush.setTransform(placement);
    return brush;
}

// A soft shadow under a shape, as if lit from the upper left.
void dropShadow(QPainter& painter, const QPainterPath& shape)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 22));
        painter.drawPath(shape.translated(2.0 + i * 1.2, 3.0 + i * 1.5));
    }
    painter.restore();
}

// Light from the upper left and darker edges over a filled shape.
void shade(QPainter& painter, const QPainterPath& shape, double strength = 1.0)
{
    const QRectF bounds = shape.boundingRect();
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    QRadialGradient light(bounds.center() - QPointF(bounds.width() * 0.22, bounds.height() * 0.18),
                          std::max(bounds.width(), bounds.height()) * 0.75);
    light.setColorAt(0.0, QColor(255, 240, 210, int(70 * strength)));
    light.setColorAt(0.45, QColor(255, 240, 210, 0));
    light.setColorAt(0.8, QColor(0, 0, 0, int(40 * strength)));
    light.setColorAt(1.0, QColor(0, 0, 0, int(120 * strength)));
    painter.setBrush(light);
    painter.drawRect(bounds.adjusted(-2, -2, 2, 2));
    painter.restore();
}

void fillWood(const Canvas& canvas, const QPainterPath& shape, const QColor& light, const QColor& dark,
              const QString& seed, double outlineWidth = 1.6)
{
    QPainter& painter = canvas.painter;
    dropShadow(painter, shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(woodBrush(canvas, shape.boundingRect(), light, dark, seed));
    painter.drawPath(shape);
    shade(painter, shape);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shape);
}

void fillSolid(QPainter& painter, const QPainterPath& shape, const QColor& colour, double outlineWidth = 1.2,
               double shading = 0.8)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(shape);
    shade(painter, shape, shading);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shape);
}

// Mirrors a right half outline (running from the top centre down to the bottom centre) into a
// closed symmetric shape around the centre line.
QPainterPath mirrored(const QPainterPath& rightHalf)
{
    QTransform mirror;
    mirror.translate(CentreX, 0);
    mirror.scale(-1, 1);
    mirror.translate(-CentreX, 0);
    QPainterPath shape = rightHalf;
    shape.connectPath(mirror.map(rightHalf).toReversed());
    shape.closeSubpath();
    return shape;
}

QPainterPath taperedRect(double top, double bottom, double halfTop, double halfBottom)
{
    QPainterPath path;
    path.moveTo(CentreX - halfTop, top);
    path.lineTo(CentreX + halfTop, top);
    path.lineTo(CentreX + halfBottom, bottom);
    path.lineTo(CentreX - halfBottom, bottom);
    path.closeSubpath();
    return path;
}

// Strings run from their places at the top to their places at the bottom; heavier strings lie
// to the left as the player sees the instrument.
void drawStrings(QPainter& painter, const QVector<double>& topX, double top, const QVector<double>& bottomX,
                 double bottom, const QColor& colour, double heaviest, double lightest)
{
    const int count = topX.size();
    for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? 0.0 : double(i) / (count - 1);
        const double width = heaviest + (lightest - heaviest) * t;
        const QPointF from(topX.at(i), top);
        const QPointF to(bottomX.at(i), bottom);
        painter.setPen(QPen(QColor(0, 0, 0, 110), width + 0.9, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from + QPointF(0.9, 1.2), to + QPointF(0.9, 1.2));
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        painter.setPen(QPen(QColor(255, 255, 255, 120), std::max(0.25, width * 0.3), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from - QPointF(width * 0.2, 0), to - QPointF(width * 0.2, 0));
    }
}

QVector<double> spread(int count, double halfWidth)
{
    QVector<double> positions;
    for (int i = 0; i < count; ++i)
        positions << (count == 1 ? CentreX : CentreX - halfWidth + 2 * halfWidth * i / (count - 1));
    return positions;
}

// Courses of two strings each (the mandolin): pairs close together, the pairs spread out.
QVector<double> pairedSpread(int courses, double halfWidth, double pairGap)
{
    QVector<double> positions;
    for (double centre : spread(courses, halfWidth))
        positions << centre - pairGap / 2 << centre + pairGap / 2;
    return positions;
}

// Frets of an equal-tempered neck from the nut toward the bridge, as far as the fingerboard goes.
void drawFrets(QPainter& painter, double nutY, double bridgeY, double fingerboardEndY, double halfAtNut,
               double halfAtEnd, int maximum, bool markers)
{
    const double scale = bridgeY - nutY;
    for (int fret = 1; fret <= maximum; ++fret) {
        const double y = nutY + scale * (1.0 - std::pow(2.0, -fret / 12.0));
        if (y > fingerboardEndY - 1)
            break;
        const double t = (y - nutY) / (fingerboardEndY - nutY);
        const double half = halfAtNut + (halfAtEnd - halfAtNut) * t;
        painter.setPen(QPen(QColor(0, 0, 0, 120), 1.6));
        painter.drawLine(QPointF(CentreX - half, y + 0.8), QPointF(CentreX + half, y + 0.8));
        painter.setPen(QPen(QColor(206, 204, 196), 1.1));
        painter.drawLine(QPointF(CentreX - half, y), QPointF(CentreX + half, y));
        if (!markers)
            continue;
        const double previous = nutY + scale * (1.0 - std::pow(2.0, -(fret - 1) / 12.0));
        const double middle = (y + previous) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(232, 226, 210));
        if (fret == 3 || fret == 5 || fret == 7 || fret == 9 || fret == 15)
            painter.drawEllipse(QPointF(CentreX, middle), 2.2, 2.2);
        if (fret == 12) {
            painter.drawEllipse(QPointF(CentreX - half * 0.45, middle), 2.2, 2.2);
            painter.drawEllipse(QPointF(CentreX + half * 0.45, middle), 2.2, 2.2);
        }
    }
}

void drawNut(QPainter& painter, double y, double half)
{
    QPainterPath nut;
    nut.addRoundedRect(QRectF(CentreX - half, y - 2.5, 2 * half, 3.5), 1, 1);
    fillSolid(painter, nut, Bone, 0.8, 0.3);
}

// A round tuning key seen from above, sticking out of the head's side.
void drawSidePeg(QPainter& painter, const QPointF& root, bool toTheRight, const QColor& colour, double length = 14)
{
    const double direction = toTheRight ? 1.0 : -1.0;
    QPainterPath shaft;
    shaft.addRect(QRectF(toTheRight ? root.x() : root.x() - length * 0.5, root.y() - 1.6, length * 0.5, 3.2));
    fillSolid(painter, shaft, colour.darker(130), 0.6, 0.4);
    QPainterPath button;
    const QPointF centre(root.x() + direction * length * 0.75, root.y());
    button.addEllipse(centre, length * 0.32, length * 0.42);
    fillSolid(painter, button, colour, 0.8, 0.6);
}

// ---- the violin family ------------------------------------------------------------------

struct BowedShape
{
    double bodyTop;
    double bodyBottom;
    double upperHalf;  // half width of the upper bouts
    double waistHalf;  // half width at the C bouts
    double lowerHalf;  // half width of the lower bouts
    double shoulder;   // 0 round shoulders (violin), 1 steeply sloped (double bass)
    double scrollTop;
    double neckHalf;
    QColor light;
    QColor dark;
    bool endpin;
};

QPainterPath bowedBody(const BowedShape& s)
{
    const double top = s.bodyTop;
    const double length = s.bodyBottom - s.bodyTop;
    const auto y = [top, length](double fraction) { return top + length * fraction; };
    const double u = s.upperHalf;
    const double w = s.waistHalf;
    const double l = s.lowerHalf;
    const double x = CentreX;
    QPainterPath half;
    half.moveTo(x, y(0));
    // Sloped shoulders leave the neck almost straight down before they turn outward.
    half.cubicTo(x + u * (0.55 - 0.4 * s.shoulder), y(0.0), x + u, y(0.06 + 0.08 * s.shoulder), x + u,
                 y(0.2 + 0.03 * s.shoulder));
    half.cubicTo(x + u, y(0.29), x + u * 0.98, y(0.33), x + u * 0.9, y(0.36));
    // Upper corner, then the C bout.
    half.lineTo(x + u * 0.94, y(0.375));
    half.cubicTo(x + w * 1.05, y(0.38), x + w, y(0.42), x + w, y(0.5));
    half.cubicTo(x + w, y(0.58), x + w * 1.05, y(0.62), x + l * 0.93, y(0.625));
    // Lower corner, then the lower bouts.
    half.lineTo(x + l * 0.9, y(0.64));
    half.cubicTo(x + l * 0.98, y(0.67), x + l, y(0.72), x + l, y(0.79));
    half.cubicTo(x + l, y(0.93), x + l * 0.58, y(1.0), x, y(1.0));
    return mirrored(half);
}

void drawFHole(QPainter& painter, const QPointF& top, const QPointF& bottom, bool right)
{
    const double sway = (right ? 1.0 : -1.0) * (bottom.y() - top.y()) * 0.08;
    QPainterPath stem;
    stem.moveTo(top);
    stem.cubicTo(top + QPointF(-sway * 1.6, (bottom.y() - top.y()) * 0.35),
                 bottom + QPointF(sway * 1.6, -(bottom.y() - top.y()) * 0.35), bottom);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(12, 6, 4), (bottom.y() - top.y()) * 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(stem);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(12, 6, 4));
    const double eye = (bottom.y() - top.y()) * 0.06;
    painter.drawEllipse(top, eye, eye);
    painter.drawEllipse(bottom, eye, eye);
    // The two notches at the waist of the f.
    const QPointF middle = (top + bottom) / 2;
    painter.setPen(QPen(QColor(12, 6, 4), eye * 0.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(middle + QPointF(-eye * 1.6, 0), middle + QPointF(eye * 1.6, 0));
}

void drawScroll(const Canvas& canvas, const BowedShape& s, double nutY)
{
    QPainter& painter = canvas.painter;
    const double pegboxHalf = s.neckHalf * 0.95;
    const double scrollRadius = s.neckHalf * 1.25;
    const double scrollCentreY = s.scrollTop + scrollRadius;
    QPainterPath pegbox = taperedRect(scrollCentreY, nutY, pegboxHalf * 0.8, pegboxHalf);
    fillWood(canvas, pegbox, s.light, s.dark, QStringLiteral("pegbox"));
    // The open box between the cheeks, where the strings wind onto the pegs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(16, 10, 6));
    painter.drawPath(taperedRect(scrollCentreY + scrollRadius * 0.9, nutY - 4, pegboxHalf * 0.42, pegboxHalf * 0.5));
    QPainterPath scroll;
    scroll.addEllipse(QPointF(CentreX, scrollCentreY), scrollRadius * 0.8, scrollRadius);
    fillWood(canvas, scroll, s.light, s.dark, QStringLiteral("scroll"));
    painter.setPen(QPen(Outline, 1.1));
    painter.setBrush(Qt::NoBrush);
    for (double f : {0.62, 0.36})
        painter.drawEllipse(QPointF(CentreX, scrollCentreY + scrollRadius * (1 - f) * 0.25), scrollRadius * 0.8 * f,
                            scrollRadius * f);
    // Two pegs at each side.
    const double span = nutY - scrollCentreY - scrollRadius;
    for (int i = 0; i < 4; ++i) {
        const double y = scrollCentreY + scrollRadius + span * (0.2 + 0.22 * i);
        const bool right = i % 2 == 1;
        drawSidePeg(painter, QPointF(CentreX + (right ? pegboxHalf : -pegboxHalf), y), right, QColor(40, 28, 22),
                    s.neckHalf * 2.2);
    }
}

void drawBowed(const Canvas& canvas, const BowedShape& s, const QString& name)
{
    QPainter& painter = canvas.painter;
    const double bodyLength = s.bodyBottom - s.bodyTop;
    const double nutY = s.scrollTop + s.neckHalf * 2.5 + bodyLength * 0.17;
    const double bridgeY = s.bodyTop + bodyLength * 0.55;
    const double fingerboardEnd = s.bodyTop + bodyLength * 0.32;

    if (s.endpin) {
        QPainterPath pin = taperedRect(s.bodyBottom - 4, s.bodyBottom + bodyLength * 0.12, 2.2, 1.4);
        fillSolid(painter, pin, Chrome, 0.8, 0.5);
        QPainterPath collar;
        collar.addRoundedRect(QRectF(CentreX - 5, s.bodyBottom - 3, 10, 9), 2, 2);
        fillSolid(painter, collar, Ebony, 0.8, 0.4);
    }

    // The neck, under the body's upper edge and the fingerboard.
    fillWood(canvas, taperedRect(nutY - 2, s.bodyTop + 8, s.neckHalf * 0.92, s.neckHalf * 1.1), s.light, s.dark,
             name + QStringLiteral(" neck"));
    drawScroll(canvas, s, nutY);

    const QPainterPath body = bowedBody(s);
    fillWood(canvas, body, s.light, s.dark, name, 2.0);
    // Purfling: a fine dark line just inside the edge.
    painter.save();
    painter.setClipPath(body);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(30, 16, 8, 200), bodyLength * 0.006));
    QTransform inset;
    const QPointF centre = body.boundingRect().center();
    inset.translate(centre.x(), centre.y());
    inset.scale(0.96, 0.975);
    inset.translate(-centre.x(), -centre.y());
    painter.drawPath(inset.map(body));
    painter.restore();

    const double holeSpread = s.waistHalf * 0.78;
    drawFHole(painter, QPointF(CentreX - holeSpread * 0.9, s.bodyTop + bodyLength * 0.42),
              QPointF(CentreX - holeSpread * 1.15, s.bodyTop + bodyLength * 0.64), false);
    drawFHole(painter, QPointF(CentreX + holeSpread * 0.9, s.bodyTop + bodyLength * 0.42),
              QPointF(CentreX + holeSpread * 1.15, s.bodyTop + bodyLength * 0.64), true);

    // Fingerboard of ebony, widening toward the body.
    QPainterPath board = taperedRect(nutY, fingerboardEnd, s.neckHalf * 0.8, s.neckHalf * 1.25);
    fillSolid(painter, board, Ebony, 1.0, 0.5);
    drawNut(painter, nutY, s.neckHalf * 0.8);

    // Tailpiece and bridge.
    const double tailTop = bridgeY + bodyLength * 0.08;
    const double tailBottom = s.bodyBottom - bodyLength * 0.03;
    QPainterPath tail;
    tail.moveTo(CentreX - s.neckHalf * 1.15, tailTop);
    tail.lineTo(CentreX + s.neckHalf * 1.15, tailTop);
    tail.quadTo(CentreX + s.neckHalf * 0.9, (tailTop + tailBottom) / 2, CentreX + s.neckHalf * 0.45, tailBottom);
    tail.lineTo(CentreX - s.neckHalf * 0.45, tailBottom);
    tail.quadTo(CentreX - s.neckHalf * 0.9, (tailTop + tailBottom) / 2, CentreX - s.neckHalf * 1.15, tailTop);
    tail.closeSubpath();
    dropShadow(painter, tail);
    fillSolid(painter, tail, Ebony, 1.0, 0.6);
    // Fine tuners on the tailpiece.
    for (double x : spread(4, s.neckHalf * 0.6)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Chrome);
        painter.drawEllipse(QPointF(x, tailTop + 5), 1.6, 1.6);
    }

    drawStrings(painter, spread(4, s.neckHalf * 0.55), nutY, spread(4, s.neckHalf * 0.72), tailTop + 4, StringSteel,
                1.5, 0.8);

    QPainterPath bridge;
    const double bridgeHalf = s.neckHalf * 1.45;
    bridge.moveTo(CentreX - bridgeHalf, bridgeY + 3);
    bridge.quadTo(CentreX, bridgeY - 4, CentreX + bridgeHalf, bridgeY + 3);
    bridge.lineTo(CentreX + bridgeHalf, bridgeY + 6);
    bridge.lineTo(CentreX - bridgeHalf, bridgeY + 6);
    bridge.closeSubpath();
    dropShadow(painter, bridge);
    fillSolid(painter, bridge, QColor(226, 196, 150), 0.8, 0.5);
}

BowedShape bowed(double bodyTop, double bodyBottom, double lowerHalf, double upperRatio, double waistRatio,
                 double shoulder, double scrollTop, double neckHalf, const QColor& light, const QColor& dark,
                 bool endpin)
{
    return {bodyTop,
            bodyBottom,
            lowerHalf * upperRatio,
            lowerHalf * waistRatio,
            lowerHalf,
            shoulder,
            scrollTop,
            neckHalf,
            light,
            dark,
            endpin};
}

// ---- fretted instruments ------------------------------------------------------------------

struct Neck
{
    double headTop;
    double nutY;
    double bodyJoinY;
    double boardEndY;
    double bridgeY;
    double halfAtNut;
    double halfAtEnd;
    int frets;
    bool markers;
};

// The woods of a neck, its fingerboard and its head.
struct NeckWoods
{
    QColor neckLight;
    QColor neckDark;
    QColor board;
    QColor headLight;
    QColor headDark;
};

void drawNeckAndBoard(const Canvas& canvas, const Neck& neck, const QColor& neckLight, const QColor& neckDark,
                      const QColor& board, const QString& seed)
{
    fillWood(canvas, taperedRect(neck.nutY - 2, neck.bodyJoinY + 6, neck.halfAtNut + 1, neck.halfAtEnd + 1), neckLight,
             neckDark, seed + QStringLiteral(" neck"));
    QPainterPath fingerboard = taperedRect(neck.nutY, neck.boardEndY, neck.halfAtNut, neck.halfAtEnd);
    fillSolid(canvas.painter, fingerboard, board, 0.9, 0.45);
    drawFrets(canvas.painter, neck.nutY, neck.bridgeY, neck.boardEndY, neck.halfAtNut, neck.halfAtEnd, neck.frets,
              neck.markers);
    drawNut(canvas.painter, neck.nutY, neck.halfAtNut);
}

// A flat head with pegs at both sides; the strings fan out from the nut to their pegs.
QVector<QPointF> drawHead(const Canvas& canvas, const Neck& neck, int leftPegs, int rightPegs, double halfWidth,
                          const QColor& light, const QColor& dark, const QString& seed)
{
    QPainterPath head;
    const double top = neck.headTop;
    const double bottom = neck.nutY;
    head.moveTo(CentreX - neck.halfAtNut, bottom);
    head.lineTo(CentreX - halfWidth, bottom - (bottom - top) * 0.25);
    head.lineTo(CentreX - halfWidth * 0.96, top + 6);
    head.quadTo(CentreX, top - 6, CentreX + halfWidth * 0.96, top + 6);
    head.lineTo(CentreX + halfWidth, bottom - (bottom - top) * 0.25);
    head.lineTo(CentreX + neck.halfAtNut, bottom);
    head.closeSubpath();
    fillWood(canvas, head, light, dark, seed + QStringLiteral(" head"));

    QVector<QPointF> posts;
    const auto place = [&](int count, bool right) {
        for (int i = 0; i < count; ++i) {
            const double y = top + 14 + i * (bottom - top - 34) / std::max(1, count - 1 + (count == 1 ? 1 : 0));
            const double x = CentreX + (right ? 1 : -1) * halfWidth * 0.55;
            posts << QPointF(x, y);
            drawSidePeg(canvas.painter, QPointF(CentreX + (right ? 1 : -1) * halfWidth * 0.97, y), right, Chrome, 16);
        }
    };
    place(leftPegs, false);
    place(rightPegs, true);
    canvas.painter.setPen(Qt::NoPen);
    canvas.painter.setBrush(QColor(210, 210, 214));
    for (const QPointF& post : posts)
        canvas.painter.drawEllipse(post, 2.2, 2.2);
    return posts;
}

// Neck, fingerboard and a head with leftPegs and rightPegs keys; the tuning posts, top to bottom,
// left side first.
QVector<QPointF> drawNeckWithHead(const Canvas& canvas, const Neck& neck, const NeckWoods& woods, int leftPegs,
                                  int rightPegs, double headHalf, const QString& seed)
{
    drawNeckAndBoard(canvas, neck, woods.neckLight, woods.neckDark, woods.board, seed);
    return drawHead(canvas, neck, leftPegs, rightPegs, headHalf, woods.headLight, woods.headDark, seed);
}

// Strings from their tuning posts over the nut to the bridge. Posts are given low string first.
void drawFannedStrings(QPainter& painter, const QVector<QPointF>& posts, double nutY, double nutHalf, double bridgeY,
                       double bridgeHalf, const QColor& colour, double heaviest, double lightest)
{
    const QVector<double> atNut = spread(posts.size(), nutHalf);
    painter.setPen(QPen(colour.darker(115), 0.8));
    for (int i = 0; i < posts.size(); ++i)
        painter.drawLine(posts.at(i), QPointF(atNut.at(i), nutY));
    drawStrings(painter, atNut, nutY, spread(posts.size(), bridgeHalf), bridgeY, colour, heaviest, lightest);
}

// Posts in the order of the strings, lowest first: the low strings run from the nut up the
// left side, the lowest to the topmost key; the high strings up the right side, the highest to
// the topmost key. So no string crosses another on the head.
QVector<QPointF> orderedPosts(const QVector<QPointF>& posts, int left)
{
    QVector<QPointF> ordered = posts.mid(0, left);
    for (int i = posts.size() - 1; i >= left; --i)
        ordered << posts.at(i);
    return ordered;
}

QPainterPath figureEight(double top, double bottom, double upperHalf, double waistHalf, double lowerHalf)
{
    const double length = bottom - top;
    const auto y = [top, length](double fraction) { return top + length * fraction; };
    const double x = CentreX;
    QPainterPath half;
    half.moveTo(x, y(0));
    half.cubicTo(x + upperHalf * 0.6, y(0), x + upperHalf, y(0.06), x + upperHalf, y(0.2));
    half.cubicTo(x + upperHalf, y(0.32), x + waistHalf, y(0.34), x + waistHalf, y(0.43));
    half.cubicTo(x + waistHalf, y(0.52), x + lowerHalf, y(0.52), x + lowerHalf, y(0.72));
    half.cubicTo(x + lowerHalf, y(0.92), x + lowerHalf * 0.62, y(1.0), x, y(1.0));
    return mirrored(half);
}

// A rounded back widest at widestY, narrowing toward the neck; shoulder sets how full it is there.
QPainterPath teardrop(double top, double widestY, double bottom, double half, double shoulder)
{
    QPainterPath right;
    right.moveTo(CentreX, top);
    right.cubicTo(CentreX + half * shoulder, top + 2, CentreX + half, top + (widestY - top) * 0.43, CentreX + half,
                  widestY);
    right.cubicTo(CentreX + half, widestY + (bottom - widestY) * 0.64, CentreX + half * 0.6, bottom - 2, CentreX,
                  bottom);
    return mirrored(right);
}

void drawSoundHole(QPainter& painter, const QPointF& centre, double radius)
{
    painter.setPen(Qt::NoPen);
    for (int ring = 0; ring < 3; ++ring) {
        painter.setBrush(ring % 2 == 0 ? QColor(40, 24, 14) : QColor(214, 190, 140));
        painter.drawEllipse(centre, radius * (1.32 - ring * 0.08), radius * (1.32 - ring * 0.08));
    }
    QRadialGradient hole(centre, radius);
    hole.setColorAt(0.0, QColor(6, 4, 2));
    hole.setColorAt(1.0, QColor(26, 16, 10));
    painter.setBrush(hole);
    painter.drawEllipse(centre, radius, radius);
}

void drawBridgeBar(QPainter& painter, double y, double half, const QColor& colour)
{
    QPainterPath bar;
    bar.addRoundedRect(QRectF(CentreX - half, y - 5, 2 * half, 12), 5, 5);
    dropShadow(painter, bar);
    fillSolid(painter, bar, colour, 0.9, 0.6);
    QPainterPath saddle;
    saddle.addRoundedRect(QRectF(CentreX - half * 0.62, y - 1.5, half * 1.24, 3), 1.2, 1.2);
    fillSolid(painter, saddle, Bone, 0.5, 0.2);
}

void guitarLike(const Canvas& canvas, const QString& seed, double bodyTop, double bodyBottom, double lowerHalf,
                int strings, const Neck& neck, double headHalf, const QColor& light, const QColor& dark,
                const QColor& string, double heaviest)
{
    QPainter& painter = canvas.painter;
    const int left = strings / 2;
    const NeckWoods woods{QColor(150, 96, 56), QColor(84, 50, 26), QColor(52, 32, 22), QColor(70, 42, 26),
                          QColor(34, 20, 12)};
    const QVector<QPointF> posts = drawNeckWithHead(canvas, neck, woods, left, strings - left, headHalf, seed);
    const QPainterPath body = figureEight(bodyTop, bodyBottom, lowerHalf * 0.76, lowerHalf * 0.62, lowerHalf);
    fillWood(canvas, body, light, dark, seed, 2.0);
    // Binding along the edge.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(236, 226, 200, 180), 1.4));
    painter.drawPath(body);
    // The fingerboard runs on over the top to the sound hole.
    const double holeY = bodyTop + (bodyBottom - bodyTop) * 0.34;
    const double holeRadius = lowerHalf * 0.3;
    drawSoundHole(painter, QPointF(CentreX, holeY), holeRadius);
    QPainterPath overhang =
        taperedRect(neck.bodyJoinY, holeY - holeRadius * 1.25, neck.halfAtEnd, neck.halfAtEnd * 1.05);
    fillSolid(painter, overhang, QColor(52, 32, 22), 0.9, 0.45);
    drawFrets(painter, neck.nutY, neck.bridgeY, holeY - holeRadius * 1.25, neck.halfAtNut, neck.halfAtEnd * 1.05,
              neck.frets, false);
    drawBridgeBar(painter, neck.bridgeY, lowerHalf * 0.42, QColor(44, 26, 16));
    drawFannedStrings(painter, orderedPosts(posts, left), neck.nutY, neck.halfAtNut * 0.82, neck.bridgeY,
                      neck.halfAtEnd * 1.2, string, heaviest, heaviest * 0.45);
}

void guitar(const Canvas& canvas)
{
    const Neck neck{24, 110, 300, 300, 520, 13, 17, 20, true};
    guitarLike(canvas, QStringLiteral("guitar"), 290, 586, 128, 6, neck, 22, QColor(236, 186, 112),
               QColor(168, 104, 46), StringBronze, 1.5);
}

void ukulele(const Canvas& canvas)
{
    const Neck neck{70, 150, 330, 330, 510, 12, 14, 15, true};
    guitarLike(canvas, QStringLiteral("ukulele"), 320, 566, 104, 4, neck, 20, QColor(208, 140, 80), QColor(126, 70, 32),
               QColor(240, 236, 226), 1.3);
}

void bassGuitar(const Canvas& canvas)
{
    QPainter& painter = canvas.painter;
    const Neck neck{18, 96, 352, 352, 540, 14, 18, 21, true};
    // Solid body with two horns reaching up beside the neck.
    QPainterPath body;
    body.moveTo(CentreX, 338);
    body.cubicTo(176, 326, 150, 300, 140, 318);
    body.cubicTo(124, 344, 150, 400, 124, 430);
    body.cubicTo(94, 470, 104, 586, 200, 588);
    body.cubicTo(296, 586, 306, 480, 280, 440);
    body.cubicTo(262, 414, 282, 372, 288, 336);
    body.cubicTo(294, 276, 262, 256, 252, 300);
    body.cubicTo(246, 326, 228, 338, CentreX, 338);
    body.closeSubpath();
    fillWood(canvas, body, QColor(196, 60, 40), QColor(92, 18, 12), QStringLiteral("bassguitar"), 2.0);
    // Pickguard and pickups.
    QPainterPath guard;
    guard.moveTo(172, 350);
    guard.cubicTo(150, 380, 150, 470, 178, 500);
    guard.lineTo(214, 500);
    guard.cubicTo(222, 460, 236, 390, 226, 350);
    guard.closeSubpath();
    fillSolid(painter, guard, QColor(236, 230, 216), 0.9, 0.35);
    for (double y : {420.0, 470.0}) {
        QPainterPath pickup;
        pickup.addRoundedRect(QRectF(CentreX - 26, y, 52, 13), 4, 4);
        fillSolid(painter, pickup, QColor(26, 26, 28), 0.8, 0.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(150, 150, 156));
        for (double x : spread(5, 20))
            painter.drawEllipse(QPointF(x, y + 6.5), 1.5, 1.5);
    }
    // Control knobs.
    for (int i = 0; i < 3; ++i) {
        QPainterPath knob;
        knob.addEllipse(QPointF(244 + i * 6, 500 + i * 22), 8, 8);
        fillSolid(painter, knob, Chrome, 0.8, 0.6);
    }
    // The neck lies over the body; five keys, two on the bass side and three on the treble side.
    const NeckWoods maple{QColor(204, 160, 104), QColor(140, 96, 52), QColor(56, 34, 22), QColor(204, 160, 104),
                          QColor(140, 96, 52)};
    const QVector<QPointF> posts = drawNeckWithHead(canvas, neck, maple, 2, 3, 26, QStringLiteral("bassguitar"));
    QPainterPath bridge;
    bridge.addRoundedRect(QRectF(CentreX - 28, neck.bridgeY - 4, 56, 22), 3, 3);
    fillSolid(painter, bridge, Chrome, 1.0, 0.6);
    drawFannedStrings(painter, orderedPosts(posts, 2), neck.nutY, neck.halfAtNut * 0.8, neck.bridgeY + 4, 24,
                      StringSteel, 2.4, 1.1);
}

void banjo(const Canvas& canvas)
{
    QPainter& painter = canvas.painter;
    const double potY = 458;
    const double potRadius = 124;
    const Neck neck{22, 100, 334, 334, 520, 12, 15, 22, true};
    const NeckWoods woods{QColor(136, 82, 44), QColor(72, 40, 20), QColor(40, 26, 18), QColor(70, 42, 26),
                          QColor(34, 20, 12)};
    const QVector<QPointF> posts = drawNeckWithHead(canvas, neck, woods, 2, 2, 22, QStringLiteral("banjo"));
    // The pot: a metal rim with tension hooks round a pale drum head.
    QPainterPath rim;
    rim.addEllipse(QPointF(CentreX, potY), potRadius, potRadius);
    dropShadow(painter, rim);
    QRadialGradient metal(QPointF(CentreX - 40, potY - 50), potRadius * 1.4);
    metal.setColorAt(0.0, QColor(244, 244, 246));
    metal.setColorAt(0.7, QColor(160, 162, 168));
    metal.setColorAt(1.0, QColor(90, 92, 98));
    painter.setBrush(metal);
    painter.setPen(QPen(Outline, 1.6));
    painter.drawPath(rim);
    painter.setPen(QPen(QColor(120, 122, 128), 2.4));
    for (int i = 0; i < 24; ++i) {
        const double angle = 2 * M_PI * i / 24;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(QPointF(CentreX, potY) + direction * potRadius * 0.9,
                         QPointF(CentreX, potY) + direction * potRadius * 0.99);
    }
    QPainterPath drumHead;
    drumHead.addEllipse(QPointF(CentreX, potY), potRadius * 0.86, potRadius * 0.86);
    QRadialGradient skin(QPointF(CentreX - 30, potY - 36), potRadius);
    skin.setColorAt(0.0, QColor(252, 248, 236));
    skin.setColorAt(1.0, QColor(206, 196, 170));
    painter.setBrush(skin);
    painter.setPen(QPen(QColor(120, 110, 90), 1.0));
    painter.drawPath(drumHead);
    // The fingerboard reaches onto the head.
    fillSolid(painter, taperedRect(334, 352, neck.halfAtEnd, neck.halfAtEnd), QColor(40, 26, 18), 0.9, 0.4);
    // Tailpiece and bridge.
    QPainterPath tail = taperedRect(544, 578, 16, 9);
    fillSolid(painter, tail, Chrome, 1.0, 0.6);
    QPainterPath bridge;
    bridge.moveTo(CentreX - 30, neck.bridgeY + 4);
    bridge.lineTo(CentreX + 30, neck.bridgeY + 4);
    bridge.lineTo(CentreX + 28, neck.bridgeY - 2);
    bridge.lineTo(CentreX - 28, neck.bridgeY - 2);
    bridge.closeSubpath();
    fillSolid(painter, bridge, QColor(212, 182, 130), 0.8, 0.4);
    // Four strings from the head, and the short fifth string from its peg on the side of the
    // neck at the fifth fret, to the left of the others.
    const double fifthFretY = neck.nutY + (neck.bridgeY - neck.nutY) * (1.0 - std::pow(2.0, -5 / 12.0));
    drawSidePeg(painter, QPointF(CentreX - neck.halfAtNut - 2, fifthFretY), false, Chrome, 16);
    QVector<double> bridgeX = spread(5, 24);
    drawStrings(painter, {CentreX - neck.halfAtNut * 0.95}, fifthFretY, {bridgeX.first()}, neck.bridgeY, StringSteel,
                1.0, 1.0);
    const QVector<QPointF> ordered = orderedPosts(posts, 2);
    painter.setPen(QPen(StringSteel.darker(115), 0.8));
    const QVector<double> atNut = spread(4, neck.halfAtNut * 0.75);
    for (int i = 0; i < 4; ++i)
        painter.drawLine(ordered.at(i), QPointF(atNut.at(i), neck.nutY));
    drawStrings(painter, atNut, neck.nutY, bridgeX.mid(1), tail.boundingRect().top() + 4, StringSteel, 1.3, 0.9);
}

void balalaika(const Canvas& canvas)
{
    QPainter& painter = canvas.painter;
    const Neck neck{40, 118, 350, 350, 548, 11, 14, 16, false};
    const NeckWoods woods{QColor(196, 142, 82), QColor(120, 74, 34), QColor(44, 28, 18), QColor(110, 64, 30),
                          QColor(60, 32, 14)};
    const QVector<QPointF> posts = drawNeckWithHead(canvas, neck, woods, 1, 2, 20, QStringLiteral("balalaika"));
    // The triangular body, its sides slightly bellied.
    QPainterPath body;
    body.moveTo(CentreX, 330);
    body.quadTo(290, 430, 366, 572);
    body.quadTo(CentreX, 596, 34, 572);
    body.quadTo(110, 430, CentreX, 330);
    body.closeSubpath();
    fillWood(canvas, body, QColor(244, 204, 132), QColor(168, 108, 50), QStringLiteral("balalaika"), 2.0);
    // Pickguard and the small sound hole.
    QPainterPath guard;
    guard.moveTo(CentreX - 8, 420);
    guard.quadTo(CentreX + 70, 470, CentreX + 54, 528);
    guard.lineTo(CentreX - 30, 528);
    guard.closeSubpath();
    fillSolid(painter, guard, QColor(90, 40, 18), 0.8, 0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 10, 6));
    painter.drawEllipse(QPointF(CentreX, 408), 14, 14);
    drawBridgeBar(painter, neck.bridgeY, 22, QColor(60, 34, 18));
    drawFannedStrings(painter, orderedPosts(posts, 1), neck.nutY, neck.halfAtNut * 0.7, neck.bridgeY, 14, StringSteel,
                      1.2, 1.0);
}

void mandolin(const Canvas& canvas)
{
    QPainter& painter = canvas.painter;
    const Neck neck{70, 150, 300, 300, 508, 11, 15, 17, true};
    const NeckWoods woods{QColor(150, 92, 48), QColor(80, 44, 20), QColor(44, 28, 18), QColor(60, 34, 18),
                          QColor(28, 16, 8)};
    const QVector<QPointF> posts = drawNeckWithHead(canvas, neck, woods, 4, 4, 22, QStringLiteral("mandolin"));
    const QPainterPath body = teardrop(282, 440, 580, 126, 0.4);
    fillWood(canvas, body, QColor(244, 160, 70), QColor(120, 46, 14), QStringLiteral("mandolin"), 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(236, 226, 200, 180), 1.4));
    painter.drawPath(body);
    drawSoundHole(painter, QPointF(CentreX, 362), 26);
    fillSolid(painter, taperedRect(300, 330, neck.halfAtEnd, neck.halfAtEnd), QColor(44, 28, 18), 0.9, 0.4);
    // Bridge, then the tailpiece at the rim.
    QPainterPath tail = taperedRect(548, 578, 20, 12);
    fillSolid(painter, tail, Chrome, 1.0, 0.6);
    drawBridgeBar(painter, neck.bridgeY, 30, QColor(52, 30, 16));
    // Four courses of two strings.
    const QVector<double> atNut = pairedSpread(4, neck.halfAtNut * 0.66, 3.4);
    const QVector<double> atBridge = pairedSpread(4, 18, 4.4);
    const QVector<QPointF> ordered = orderedPosts(posts, 4);
    painter.setPen(QPen(StringSteel.darker(115), 0.7));
    for (int i = 0; i < ordered.size(); ++i)
        painter.drawLine(ordered.at(i), QPointF(atNut.at(i), neck.nutY));
    drawStrings(painter, atNut, neck.nutY, atBridge, tail.boundingRect().top() + 4, StringSteel, 1.0, 0.7);
}

void dombra(const Canvas& canvas)
{
    QPainter& painter = canvas.painter;
    const Neck neck{20, 84, 352, 352, 552, 9, 12, 20, false};
    const NeckWoods woods{QColor(176, 112, 56), QColor(96, 54, 22), QColor(150, 96, 50), QColor(120, 70, 32),
                          QColor(64, 34, 12)};
    const QVector<QPointF> posts = drawNeckWithHead(canvas, neck, woods, 1, 1, 17, QStringLiteral("dombra"));
    // A long pear-shaped body.
    const QPainterPath body = teardrop(326, 466, 586, 100, 0.36);
    fillWood(canvas, body, QColor(232, 176, 102), QColor(140, 82, 32), QStringLiteral("dombra"), 2.0);
    // Carved rosettes in place of a round hole.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 12, 6));
    for (int i = 0; i < 6; ++i) {
        const double angle = 2 * M_PI * i / 6;
        painter.drawEllipse(QPointF(CentreX + 16 * std::cos(angle), 410 + 16 * std::sin(angle)), 4, 4);
    }
    painter.drawEllipse(QPointF(CentreX, 410), 5, 5);
    drawBridgeBar(painter, neck.bridgeY, 16, QColor(60, 34, 18));
    drawFannedStrings(painter, {posts.at(0), posts.at(1)}, neck.nutY, neck.halfAtNut * 0.5, neck.bridgeY, 8,
                      QColor(238, 230, 210), 1.4, 1.2);
}

using Drawer = std::function<void(const Canvas&)>;

const std::map<QString, Drawer>& drawers()
{
    static const std::map<QString, Drawer> table = [] {
        std::map<QString, Drawer> drawers = {
            {QStringLiteral("Guitar"), guitar},       {QStringLiteral("BassGuitar"), bassGuitar},
            {QStringLiteral("Ukulele"), ukulele},     {QStringLiteral("Banjo"), banjo},
            {QStringLiteral("Balalaika"), balalaika}, {QStringLiteral("Mandolin"), mandolin},
            {QStringLiteral("Dombra"), dombra},
        };
        // The violin family: one drawing, in four sizes and varnishes.
        const struct
        {
            const char* name;
            BowedShape shape;
        } bowedInstruments[] = {
            {"Violin", bowed(236, 580, 100, 0.81, 0.55, 0.0, 20, 12, QColor(214, 120, 54), QColor(112, 42, 16), false)},
            {"Viola", bowed(222, 584, 112, 0.82, 0.56, 0.0, 16, 13, QColor(190, 104, 50), QColor(92, 36, 14), false)},
            {"Cello", bowed(206, 540, 118, 0.80, 0.56, 0.05, 14, 13, QColor(176, 88, 40), QColor(80, 30, 12), true)},
            {"DoubleBass",
             bowed(218, 548, 124, 0.78, 0.62, 1.0, 12, 13, QColor(150, 82, 38), QColor(64, 28, 12), true)},
        };
        for (const auto& instrument : bowedInstruments) {
            const BowedShape shape = instrument.shape;
            const QString seed = QString::fromLatin1(instrument.name).toLower();
            drawers[QLatin1String(instrument.name)] = [shape, seed](const Canvas& canvas) {
                drawBowed(canvas, shape, seed);
            };
        }
        return drawers;
    }();
    return table;
}

}  // namespace

void drawInstrument(QPainter& painter, const QString& instrument, const QRectF& target, double pixelsPerUnit)
{
    const auto drawer = drawers().find(instrument);
    if (drawer == drawers().end())
        return;
    painter.save();
    const double scale = std::min(target.width() / FrameWidth, target.height() / FrameHeight);
    painter.translate(target.center().x() - FrameWidth / 2 * scale, target.center().y() - FrameHeight / 2 * scale);
    painter.scale(scale, scale);
    drawer->second(Canvas{painter, pixelsPerUnit});
    painter.restore();
}

QImage portrait(const QString& instrument, int width)
{
    const int height = width * 3 / 2;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    Drawing::prepare(painter);
    // A dark stage with a soft light behind the instrument.
    QRadialGradient stage(QPointF(width * 0.5, height * 0.45), height * 0.7);
    stage.setColorAt(0.0, QColor(58, 54, 52));
    stage.setColorAt(0.5, QColor(24, 22, 22));
    stage.setColorAt(1.0, QColor(4, 4, 5));
    painter.fillRect(image.rect(), stage);
    // The ground fades to black at every edge, so the page's black around the fitted picture
    // meets it without a seam.
    QLinearGradient across(0, 0, width, 0);
    across.setColorAt(0.0, Qt::black);
    across.setColorAt(0.2, Qt::transparent);
    across.setColorAt(0.8, Qt::transparent);
    across.setColorAt(1.0, Qt::black);
    painter.fillRect(image.rect(), across);
    QLinearGradient down(0, 0, 0, height);
    down.setColorAt(0.0, Qt::black);
    down.setColorAt(0.12, Qt::transparent);
    down.setColorAt(0.88, Qt::transparent);
    down.setColorAt(1.0, Qt::black);
    painter.fillRect(image.rect(), down);
    const double scale = width / FrameWidth;
    drawInstrument(painter, instrument, QRectF(0, 0, width, height), scale);
    return image;
}

}  // namespace TunerPortraits
