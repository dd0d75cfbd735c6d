#include "FingerboardPainter.h"

#include "Drawing.h"
#include "Textures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QtNumeric>

#include <algorithm>

namespace FingerboardPainter {

namespace {

using QMMusic::BoardString;
using QMMusic::FingerboardLayout;

constexpr double ReferenceHeight = QMMusic::BoardReferenceHeight;
constexpr double ReferenceWidth = QMMusic::BoardReferenceWidth;

enum class Body
{
    Guitar,
    Ukulele,
    Bass,
    Balalaika,
    Banjo,
    Mandolin,
    Violin
};
enum class Material
{
    Nylon,
    Plain,
    Wound
};

struct Style
{
    Body body = Body::Guitar;
    QColor boardLight, boardDark;  // the fingerboard
    QColor headLight, headDark;    // head and neck veneer
    QColor topLight, topDark;      // the body's top
    QVector<int> inlays;
    QVector<int> doubleInlays;
    bool darkInlays = false;
    bool binding = false;
    bool doubledStrings = false;  // courses of two strings
    int nylonBelow = 0;           // open notes below this are nylon
    int woundBelow = 0;           // steel strings below this are wound
};

Style styleOf(const QString& name)
{
    Style style;
    style.inlays = {3, 5, 7, 9, 15, 17, 19, 21};
    style.doubleInlays = {12};
    if (name == QLatin1String("Guitar")) {
        style.body = Body::Guitar;
        style.boardLight = QColor(96, 58, 40);
        style.boardDark = QColor(40, 24, 18);
        style.headLight = QColor(62, 42, 30);
        style.headDark = QColor(26, 18, 14);
        style.topLight = QColor(240, 210, 156);
        style.topDark = QColor(196, 148, 88);
        style.binding = true;
        style.woundBelow = 56;
    } else if (name == QLatin1String("Ukulele")) {
        style.body = Body::Ukulele;
        style.boardLight = QColor(118, 76, 48);
        style.boardDark = QColor(62, 38, 24);
        style.headLight = QColor(150, 92, 50);
        style.headDark = QColor(92, 52, 26);
        style.topLight = QColor(206, 134, 72);
        style.topDark = QColor(124, 66, 30);
        style.inlays = {5, 7, 10, 15};
        style.nylonBelow = 128;
    } else if (name == QLatin1String("Violin")) {
        style.body = Body::Violin;
        style.boardLight = QColor(46, 42, 40);
        style.boardDark = QColor(14, 13, 12);
        style.headLight = QColor(184, 92, 34);
        style.headDark = QColor(98, 40, 14);
        style.topLight = QColor(214, 116, 46);
        style.topDark = QColor(112, 44, 14);
        style.inlays.clear();
        style.doubleInlays.clear();
        style.woundBelow = 70;
    } else if (name == QLatin1String("Bass")) {
        style.body = Body::Bass;
        style.boardLight = QColor(78, 50, 36);
        style.boardDark = QColor(32, 22, 16);
        style.headLight = QColor(48, 40, 36);
        style.headDark = QColor(18, 16, 16);
        style.topLight = QColor(150, 36, 28);
        style.topDark = QColor(40, 10, 10);
        style.woundBelow = 128;
    } else if (name == QLatin1String("Balalaika")) {
        style.body = Body::Balalaika;
        style.boardLight = QColor(206, 164, 112);
        style.boardDark = QColor(150, 104, 66);
        style.headLight = QColor(170, 112, 60);
        style.headDark = QColor(104, 62, 30);
        style.topLight = QColor(244, 220, 166);
        style.topDark = QColor(206, 164, 104);
        style.inlays = {5, 7, 10, 15, 17};
        style.darkInlays = true;
        style.nylonBelow = 65;
    } else if (name == QLatin1String("Banjo")) {
        style.body = Body::Banjo;
        style.boardLight = QColor(104, 66, 42);
        style.boardDark = QColor(50, 30, 20);
        style.headLight = QColor(84, 52, 32);
        style.headDark = QColor(36, 22, 14);
        style.topLight = QColor(250, 246, 232);
        style.topDark = QColor(210, 200, 176);
        style.inlays = {3, 5, 7, 10, 15, 17, 19, 22};
        style.binding = true;
        style.woundBelow = 51;
    } else {  // mandolin
        style.body = Body::Mandolin;
        style.boardLight = QColor(52, 40, 34);
        style.boardDark = QColor(18, 14, 12);
        style.headLight = QColor(46, 32, 26);
        style.headDark = QColor(16, 12, 10);
        style.topLight = QColor(238, 160, 66);
        style.topDark = QColor(96, 38, 12);
        style.inlays = {5, 7, 10, 15};
        style.binding = true;
        style.doubledStrings = true;
        style.woundBelow = 63;
    }
    return style;
}

struct Line
{
    double a = 0;
    double b = 0;
    double at(double x) const { return a + b * x; }
};

// The straight line nearest to all of a string's points.
Line fitted(const BoardString& string)
{
    QVector<QPoint> points = string.frets + string.body;
    double meanX = 0;
    double meanY = 0;
    for (const QPoint& p : points) {
        meanX += p.x();
        meanY += p.y();
    }
    meanX /= points.size();
    meanY /= points.size();
    double sxy = 0;
    double sxx = 0;
    for (const QPoint& p : points) {
        sxy += (p.x() - meanX) * (p.y() - meanY);
        sxx += (p.x() - meanX) * (p.x() - meanX);
    }
    Line line;
    line.b = sxx > 0 ? sxy / sxx : 0.0;
    line.a = meanY - line.b * meanX;
    return line;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

struct Geometry
{
    QVector<Line> strings;
    QVector<double> columns;  // fret to the median x of its points
    QVector<double> wires;    // wires[0] is the nut, wires[f] follows fret f
    double boardEnd = 0;
    double margin = 6;
    int lastLong = 0;      // the lowest string that runs from the nut
    int shortString = -1;  // the banjo's
    double shortStart = 0;
    double openLeft = 0;  // the leftmost open-string point

    double nut() const { return wires.first(); }
    double top(double x) const { return strings.first().at(x) - margin; }
    double bottom(double x) const
    {
        const double longEdge = strings.at(lastLong).at(x) + margin;
        if (shortString < 0)
            return longEdge;
        // The neck widens for the short string just before its peg.
        const double t = qBound(0.0, (x - (shortStart - 24)) / 20.0, 1.0);
        const double s = t * t * (3 - 2 * t);
        return longEdge + s * (strings.at(shortString).at(x) + margin - longEdge);
    }
    double middle(double x) const { return (top(x) + strings.at(lastLong).at(x) + margin) / 2.0; }
};

Geometry geometryOf(const FingerboardLayout& layout)
{
    Geometry g;
    int lastFret = 0;
    for (int s = 0; s < layout.strings.size(); ++s) {
        const BoardString& string = layout.strings.at(s);
        g.strings.append(fitted(string));
        lastFret = std::max(lastFret, string.lastFret());
        if (string.firstFret == 0)
            g.lastLong = s;
        else
            g.shortString = s;
    }
    g.openLeft = ReferenceWidth;
    for (const BoardString& string : layout.strings) {
        if (string.firstFret == 0)
            g.openLeft = std::min(g.openLeft, double(string.frets.first().x()));
    }
    for (int fret = 0; fret <= lastFret; ++fret) {
        QVector<double> xs;
        for (const BoardString& string : layout.strings) {
            if (fret >= string.firstFret && fret <= string.lastFret())
                xs.append(string.frets.at(fret - string.firstFret).x());
        }
        g.columns.append(median(xs));
    }
    for (int fret = 0; fret < lastFret; ++fret)
        g.wires.append((g.columns.at(fret) + g.columns.at(fret + 1)) / 2.0);
    g.wires.append(g.columns.at(lastFret) + (g.columns.at(lastFret) - g.columns.at(lastFret - 1)) / 2.0);
    g.boardEnd = layout.fretless ? g.columns.last() + 72 : g.wires.last() + 5;
    const double spacing =
        (g.strings.at(g.lastLong).at(g.nut()) - g.strings.first().at(g.nut())) / std::max(1, g.lastLong);
    g.margin = qBound(4.5, spacing * 0.55, 9.0);
    if (g.shortString >= 0) {
        const int firstFret = layout.strings.at(g.shortString).firstFret;
        g.shortStart = g.wires.at(firstFret - 1) - 4;
    }
    return g;
}

QPainterPath neckPath(const Geometry& g, double from, double to)
{
    QPainterPath path;
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const double x = from + (to - from) * i / steps;
        if (i == 0)
            path.moveTo(x, g.top(x));
        else
            path.lineTo(x, g.top(x));
    }
    for (int i = steps; i >= 0; --i) {
        const double x = from + (to - from) * i / steps;
        path.lineTo(x, g.bottom(x));
    }
    path.closeSubpath();
    return path;
}

// Wood with its grain along the neck, covering the whole picture.
QImage lyingWood(const QColor& light, const QColor& dark, const QString& seed)
{
    const QImage upright = Textures::wood(QSize(Height, Width), light, dark, seed);
    return upright.transformed(QTransform().rotate(-90));
}

void paintBackground(QPainter& painter)
{
    QRadialGradient light(ReferenceWidth * 0.45, ReferenceHeight * 0.5, ReferenceWidth * 0.7);
    light.setColorAt(0.0, QColor(66, 64, 62));
    light.setColorAt(1.0, QColor(22, 22, 24));
    painter.fillRect(QRectF(0, 0, ReferenceWidth, ReferenceHeight), light);
}

// --- the body -------------------------------------------------------------------------------

QPainterPath boutFrom(double waist, double reach)
{
    // The body's edge where the neck meets it: a curve bulging toward the head.
    QPainterPath path;
    const double mid = ReferenceHeight / 2;
    path.moveTo(ReferenceWidth + 20, -20);
    path.lineTo(waist + reach, -20);
    path.cubicTo(waist + reach * 0.3, 10, waist, mid - 60, waist, mid);
    path.cubicTo(waist, mid + 60, waist + reach * 0.3, ReferenceHeight - 10, waist + reach, ReferenceHeight + 20);
    path.lineTo(ReferenceWidth + 20, ReferenceHeight + 20);
    path.closeSubpath();
    return path;
}

void paintTop(QPainter& painter, const QPainterPath& shape, const Style& style, const QString& seed)
{
    painter.save();
    painter.setClipPath(shape);
    const QImage wood = lyingWood(style.topLight, style.topDark, seed + QStringLiteral("-top"));
    painter.drawImage(QRectF(0, 0, ReferenceWidth, ReferenceHeight), wood);
    QLinearGradient shade(0, 0, 0, ReferenceHeight);
    shade.setColorAt(0.0, QColor(0, 0, 0, 90));
    shade.setColorAt(0.3, QColor(255, 240, 220, 20));
    shade.setColorAt(1.0, QColor(0, 0, 0, 110));
    painter.fillRect(QRectF(0, 0, ReferenceWidth, ReferenceHeight), shade);
    painter.restore();
    painter.setPen(QPen(QColor(20, 14, 10, 200), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setPen(QPen(QColor(250, 236, 210, 110), 0.8));
    painter.drawPath(shape.translated(1.6, 0));
    painter.setPen(Qt::NoPen);
}

void paintSoundHole(QPainter& painter, const QPointF& centre, double rx, double ry, bool rosette)
{
    if (rosette) {
        for (int ring = 0; ring < 3; ++ring) {
            const double grow = 4.5 + ring * 2.6;
            painter.setPen(QPen(ring == 1 ? QColor(30, 20, 14, 200) : QColor(120, 70, 36, 200), 1.4));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, rx + grow, ry + grow);
        }
    }
    QRadialGradient hole(centre, std::max(rx, ry));
    hole.setColorAt(0.0, QColor(8, 6, 6));
    hole.setColorAt(0.85, QColor(22, 14, 10));
    hole.setColorAt(1.0, QColor(50, 32, 20));
    painter.setPen(QPen(QColor(14, 10, 8), 1.2));
    painter.setBrush(hole);
    painter.drawEllipse(centre, rx, ry);
    painter.setPen(Qt::NoPen);
}

void paintBanjoPot(QPainter& painter, const Style& style, double middle)
{
    const QPointF centre(1040, middle);
    const double radius = 392;
    // The resonator's wooden flange, then the chrome rim, then the head.
    painter.setPen(Qt::NoPen);
    QRadialGradient flange(centre, radius + 14);
    flange.setColorAt(0.96, QColor(90, 54, 30));
    flange.setColorAt(1.0, QColor(40, 22, 12));
    painter.setBrush(flange);
    painter.drawEllipse(centre, radius + 14, radius + 14);
    QRadialGradient rim(centre, radius);
    rim.setColorAt(0.975, QColor(120, 122, 128));
    rim.setColorAt(0.985, QColor(246, 246, 250));
    rim.setColorAt(1.0, QColor(110, 112, 118));
    painter.setBrush(rim);
    painter.drawEllipse(centre, radius, radius);
    QRadialGradient head(centre + QPointF(-120, -60), radius);
    head.setColorAt(0.0, style.topLight);
    head.setColorAt(1.0, style.topDark);
    painter.setBrush(head);
    painter.drawEllipse(centre, radius - 9, radius - 9);
    // Bracket hooks around the rim.
    for (int i = -3; i <= 3; ++i) {
        const double angle = M_PI + i * 0.085;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * (radius + 7);
        QRadialGradient nut(at - QPointF(1, 1), 4);
        nut.setColorAt(0.0, QColor(252, 252, 255));
        nut.setColorAt(1.0, QColor(120, 122, 128));
        painter.setBrush(nut);
        painter.drawRoundedRect(QRectF(at.x() - 3, at.y() - 2.2, 6, 4.4), 1.2, 1.2);
    }
}

QPainterPath fHole(const QPointF& at, double flip)
{
    QPainterPath path;
    path.moveTo(at + QPointF(-18, -10 * flip));
    path.cubicTo(at + QPointF(-6, -14 * flip), at + QPointF(4, 12 * flip), at + QPointF(18, 8 * flip));
    return path;
}

void paintViolinBody(QPainter& painter, double middle)
{
    // The f-holes and the bridge beyond the end of the fingerboard.
    QPen cut(QColor(24, 10, 4), 2.2, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(cut);
    painter.setBrush(Qt::NoBrush);
    for (double flip : {1.0, -1.0}) {
        const QPointF at(752, middle - 62 * flip);
        painter.drawPath(fHole(at, flip));
        painter.setBrush(QColor(24, 10, 4));
        painter.drawEllipse(at + QPointF(-18, -10 * flip), 2.4, 2.4);
        painter.drawEllipse(at + QPointF(18, 8 * flip), 2.4, 2.4);
        painter.setBrush(Qt::NoBrush);
    }
    const QRectF bridge(786, middle - 44, 7, 88);
    painter.setPen(QPen(QColor(60, 40, 20, 160), 0.8));
    QLinearGradient maple(bridge.topLeft(), bridge.topRight());
    maple.setColorAt(0.0, QColor(236, 214, 170));
    maple.setColorAt(1.0, QColor(186, 150, 100));
    painter.setBrush(maple);
    painter.drawRoundedRect(bridge, 2, 2);
    painter.setPen(Qt::NoPen);
}

void paintBody(QPainter& painter, const Style& style, const Geometry& g, const QString& seed)
{
    const double middle = g.middle(g.boardEnd);
    switch (style.body) {
        case Body::Guitar:
            paintTop(painter, boutFrom(598, 130), style, seed);
            paintSoundHole(painter, QPointF(g.boardEnd + 66, middle), 52, 52, true);
            break;
        case Body::Ukulele:
            paintTop(painter, boutFrom(556, 110), style, seed);
            paintSoundHole(painter, QPointF(748, middle), 34, 34, true);
            break;
        case Body::Bass: {
            paintTop(painter, boutFrom(618, 90), style, seed);
            // The neck pickup at the edge of the picture.
            const QRectF pickup(791, g.top(791) - 8, 22, g.bottom(791) - g.top(791) + 16);
            painter.setBrush(QColor(18, 18, 20));
            painter.setPen(QPen(QColor(70, 70, 74), 1));
            painter.drawRoundedRect(pickup, 4, 4);
            painter.setPen(Qt::NoPen);
            break;
        }
        case Body::Balalaika: {
            QPainterPath wedge;
            wedge.moveTo(650, g.top(650) - 2);
            wedge.lineTo(790, -20);
            wedge.lineTo(ReferenceWidth + 20, -20);
            wedge.lineTo(ReferenceWidth + 20, ReferenceHeight + 20);
            wedge.lineTo(790, ReferenceHeight + 20);
            wedge.lineTo(650, g.bottom(650) + 2);
            wedge.closeSubpath();
            paintTop(painter, wedge, style, seed);
            paintSoundHole(painter, QPointF(816, middle), 20, 20, true);
            break;
        }
        case Body::Banjo:
            paintBanjoPot(painter, style, middle);
            break;
        case Body::Mandolin: {
            const QPainterPath body = boutFrom(596, 120);
            painter.save();
            painter.setClipPath(body);
            const QImage wood = lyingWood(style.topLight, style.topLight.darker(130), seed + QStringLiteral("-top"));
            painter.drawImage(QRectF(0, 0, ReferenceWidth, ReferenceHeight), wood);
            QRadialGradient burst(QPointF(850, middle), 260);
            burst.setColorAt(0.0, QColor(0, 0, 0, 0));
            burst.setColorAt(0.5, QColor(60, 20, 4, 120));
            burst.setColorAt(1.0, QColor(20, 8, 2, 250));
            painter.fillRect(QRectF(0, 0, ReferenceWidth, ReferenceHeight), burst);
            painter.restore();
            painter.setPen(QPen(QColor(236, 226, 200), 1.6));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(body);
            painter.setPen(Qt::NoPen);
            paintSoundHole(painter, QPointF(766, middle), 26, 40, true);
            break;
        }
        case Body::Violin:
            paintTop(painter, boutFrom(528, 140), style, seed);
            paintViolinBody(painter, middle);
            break;
    }
}

// --- the head -------------------------------------------------------------------------------

// The tuning posts stand on the head, staggered so each string reaches its own, clear of the
// stretch between the open-string points and the nut.
double postX(const Geometry& g, bool violin, int string, int count)
{
    const double first = g.openLeft - 20;
    const double last = violin ? 64.0 : 26.0;
    return count < 2 ? first : first - (first - last) * string / (count - 1);
}

void paintHead(QPainter& painter, const Style& style, const Geometry& g, const QString& seed)
{
    const double nut = g.nut();
    const double topAtNut = g.top(nut);
    const double bottomAtNut = g.bottom(nut);
    QPainterPath head;
    const double flare = style.body == Body::Violin ? 4 : 10;
    head.moveTo(nut + 2, topAtNut);
    head.cubicTo(nut - 30, topAtNut, nut - 40, topAtNut - flare, nut - 60, topAtNut - flare);
    head.lineTo(14, topAtNut - flare - 2);
    head.quadTo(2, (topAtNut + bottomAtNut) / 2, 14, bottomAtNut + flare + 2);
    head.lineTo(nut - 60, bottomAtNut + flare);
    head.cubicTo(nut - 40, bottomAtNut + flare, nut - 30, bottomAtNut, nut + 2, bottomAtNut);
    head.closeSubpath();

    painter.save();
    painter.setClipPath(head);
    painter.drawImage(QRectF(0, 0, ReferenceWidth, ReferenceHeight),
                      lyingWood(style.headLight, style.headDark, seed + QStringLiteral("-head")));
    QLinearGradient round(0, topAtNut - flare, 0, bottomAtNut + flare);
    round.setColorAt(0.0, QColor(0, 0, 0, 150));
    round.setColorAt(0.3, QColor(255, 240, 220, 26));
    round.setColorAt(1.0, QColor(0, 0, 0, 170));
    painter.fillRect(QRectF(0, 0, nut + 4, ReferenceHeight), round);
    painter.restore();
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(head);
    painter.setPen(Qt::NoPen);
}

void paintPost(QPainter& painter, const QPointF& at, bool peg, double boxTop, double boxBottom, bool headUp)
{
    if (peg) {
        // A violin peg: its shaft across the peg box under the string, its head outside.
        painter.setBrush(QColor(18, 12, 10));
        painter.drawRoundedRect(QRectF(at.x() - 2.6, boxTop + 1, 5.2, boxBottom - boxTop - 2), 2, 2);
        const double headY = headUp ? boxTop - 9 : boxBottom + 9;
        QRadialGradient ebony(QPointF(at.x() - 2, headY - 2), 10);
        ebony.setColorAt(0.0, QColor(96, 80, 72));
        ebony.setColorAt(1.0, QColor(16, 12, 10));
        painter.setBrush(ebony);
        painter.drawRoundedRect(QRectF(at.x() - 7, headY - 8, 14, 16), 6, 6);
        painter.drawRect(QRectF(at.x() - 2.6, std::min(headY, at.y()), 5.2, std::abs(headY - at.y())));
        return;
    }
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawEllipse(at + QPointF(0.8, 1.0), 4.2, 4.2);
    QRadialGradient metal(at - QPointF(1.2, 1.2), 4.5);
    metal.setColorAt(0.0, QColor(255, 255, 255));
    metal.setColorAt(0.5, QColor(196, 198, 204));
    metal.setColorAt(1.0, QColor(96, 98, 104));
    painter.setBrush(metal);
    painter.drawEllipse(at, 3.8, 3.8);
    painter.setBrush(QColor(60, 62, 68));
    painter.drawEllipse(at, 1.2, 1.2);
}

void paintScroll(QPainter& painter, const Style& style, double middle)
{
    QRadialGradient wood(QPointF(22, middle - 8), 30);
    wood.setColorAt(0.0, style.headLight.lighter(120));
    wood.setColorAt(1.0, style.headDark);
    painter.setBrush(wood);
    painter.setPen(QPen(QColor(0, 0, 0, 170), 1.2));
    painter.drawEllipse(QPointF(28, middle), 22, 24);
    painter.setBrush(Qt::NoBrush);
    QPainterPath spiral;
    for (int i = 0; i <= 90; ++i) {
        const double t = i / 90.0 * 3.2 * M_PI;
        const double r = 20 * (1.0 - i / 100.0);
        const QPointF p(28 + r * std::cos(t), middle + r * std::sin(t) * 1.08);
        if (i == 0)
            spiral.moveTo(p);
        else
            spiral.lineTo(p);
    }
    painter.setPen(QPen(QColor(40, 16, 6, 200), 1.4));
    painter.drawPath(spiral);
    painter.setPen(Qt::NoPen);
}

// --- the fingerboard ------------------------------------------------------------------------

void paintFingerboard(QPainter& painter, const Style& style, const Geometry& g, const QString& seed)
{
    const QPainterPath board = neckPath(g, g.nut() - 1, g.boardEnd);
    // Its shadow on the body, then the wood, rounded toward both edges.
    painter.fillPath(board.translated(1.5, 2.5), QColor(0, 0, 0, 110));
    painter.save();
    painter.setClipPath(board);
    painter.drawImage(QRectF(0, 0, ReferenceWidth, ReferenceHeight),
                      lyingWood(style.boardLight, style.boardDark, seed + QStringLiteral("-board")));
    const double top = g.top(g.nut());
    const double bottom = g.bottom(g.boardEnd);
    QLinearGradient round(0, top, 0, bottom);
    round.setColorAt(0.0, QColor(0, 0, 0, 140));
    round.setColorAt(0.12, QColor(0, 0, 0, 20));
    round.setColorAt(0.35, QColor(255, 240, 220, 24));
    round.setColorAt(0.8, QColor(0, 0, 0, 30));
    round.setColorAt(1.0, QColor(0, 0, 0, 160));
    painter.fillRect(QRectF(0, 0, ReferenceWidth, ReferenceHeight), round);
    painter.restore();
    if (style.binding) {
        painter.setPen(QPen(QColor(232, 222, 198), 1.1));
        QPainterPath edges;
        for (int i = 0; i <= 64; ++i) {
            const double x = g.nut() + (g.boardEnd - g.nut()) * i / 64.0;
            i == 0 ? edges.moveTo(x, g.top(x) + 0.5) : edges.lineTo(x, g.top(x) + 0.5);
        }
        for (int i = 0; i <= 64; ++i) {
            const double x = g.nut() + (g.boardEnd - g.nut()) * i / 64.0;
            i == 0 ? edges.moveTo(x, g.bottom(x) - 0.5) : edges.lineTo(x, g.bottom(x) - 0.5);
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(edges);
        painter.setPen(Qt::NoPen);
    }
}

// The middle of the gap between two neighbouring long strings.
double gapMiddle(const Geometry& g, int gap, double x)
{
    return (g.strings.at(gap).at(x) + g.strings.at(gap + 1).at(x)) / 2.0;
}

void paintInlays(QPainter& painter, const Style& style, const Geometry& g)
{
    // One dot in the middle gap, two in the gaps halfway out from it.
    const int gaps = g.lastLong;
    const int middleGap = (gaps - 1) / 2;
    const int outerGap = gaps >= 4 ? 1 : 0;
    const int lastFret = g.columns.size() - 1;
    const double outline = 0.5;  // one pixel
    for (int fret = 1; fret <= lastFret; ++fret) {
        const double x = (g.wires.at(fret - 1) + g.wires.at(fret)) / 2.0;
        const double narrowest = g.strings.at(1).at(x) - g.strings.at(0).at(x);
        const double radius = std::min(3.4, narrowest * 0.28);
        if (style.inlays.contains(fret))
            Drawing::paintInlay(painter, QPointF(x, gapMiddle(g, middleGap, x)), radius, style.darkInlays, outline);
        if (style.doubleInlays.contains(fret)) {
            Drawing::paintInlay(painter, QPointF(x, gapMiddle(g, outerGap, x)), radius, style.darkInlays, outline);
            Drawing::paintInlay(painter, QPointF(x, gapMiddle(g, gaps - 1 - outerGap, x)), radius, style.darkInlays,
                                outline);
        }
    }
}

void paintFrets(QPainter& painter, const FingerboardLayout& layout, const Geometry& g)
{
    if (!layout.fretless) {
        for (int wire = 1; wire < g.wires.size(); ++wire) {
            const double x = g.wires.at(wire);
            const QRectF bar(x - 0.75, g.top(x), 1.5, g.bottom(x) - g.top(x));
            painter.fillRect(bar.translated(1.1, 0.6), QColor(0, 0, 0, 110));
            QLinearGradient metal(bar.left(), 0, bar.right(), 0);
            metal.setColorAt(0.0, QColor(120, 120, 118));
            metal.setColorAt(0.4, QColor(250, 250, 246));
            metal.setColorAt(1.0, QColor(110, 110, 106));
            painter.fillRect(bar, metal);
        }
    }
    const double nut = g.nut();
    const QRectF bone(nut - 2.4, g.top(nut) - 0.5, 3.2, g.bottom(nut) - g.top(nut) + 1);
    painter.fillRect(bone.translated(1.2, 0.8), QColor(0, 0, 0, 120));
    QLinearGradient ivory(bone.left(), 0, bone.right(), 0);
    ivory.setColorAt(0.0, QColor(252, 248, 236));
    ivory.setColorAt(0.7, QColor(232, 224, 200));
    ivory.setColorAt(1.0, QColor(160, 150, 126));
    painter.fillRect(bone, layout.fretless ? QBrush(QColor(20, 18, 16)) : QBrush(ivory));
}

// --- the strings ----------------------------------------------------------------------------

Material materialOf(const Style& style, int openNote)
{
    if (openNote < style.nylonBelow)
        return Material::Nylon;
    return openNote < style.woundBelow ? Material::Wound : Material::Plain;
}

// Thickness in reference units: heavier for lower notes, nylon heavier than steel.
double gaugeOf(Material material, int openNote)
{
    const double steel = (1.3 + std::max(0, 72 - openNote) * 0.1) / Scale;
    return material == Material::Nylon ? steel * 1.6 : steel;
}

QColor stringColour(Material material, bool shine)
{
    switch (material) {
        case Material::Nylon:
            return shine ? QColor(255, 252, 244) : QColor(214, 206, 188);
        case Material::Wound:
            return shine ? QColor(250, 226, 178) : QColor(196, 160, 110);
        case Material::Plain:
            break;
    }
    return shine ? QColor(255, 255, 255) : QColor(200, 202, 208);
}

void paintStringLine(QPainter& painter, const Line& line, double from, double to, double offset, double gauge,
                     Material material)
{
    const QPointF a(from, line.at(from) + offset);
    const QPointF b(to, line.at(to) + offset);
    painter.setPen(QPen(QColor(0, 0, 0, 120), gauge * 1.1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(a + QPointF(0.6, gauge * 0.9 + 0.5), b + QPointF(0.6, gauge * 0.9 + 0.5));
    painter.setPen(QPen(stringColour(material, false), gauge, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(a, b);
    painter.setPen(QPen(stringColour(material, true), gauge * 0.4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(a - QPointF(0, gauge * 0.18), b - QPointF(0, gauge * 0.18));
    if (material == Material::Wound) {
        painter.setPen(QPen(QColor(70, 50, 30, 110), 0.3));
        for (double x = from; x < to; x += 1.1) {
            const double y = line.at(x) + offset;
            painter.drawLine(QPointF(x, y - gauge / 2), QPointF(x + 0.5, y + gauge / 2));
        }
    }
    painter.setPen(Qt::NoPen);
}

void paintStrings(QPainter& painter, const FingerboardLayout& layout, const Style& style, const Geometry& g)
{
    const double end = style.body == Body::Violin ? 789.0 : ReferenceWidth + 2;
    const bool violin = style.body == Body::Violin;
    const int count = layout.strings.size();
    for (int s = 0; s < count; ++s) {
        const BoardString& string = layout.strings.at(s);
        const Line& line = g.strings.at(s);
        const Material material = materialOf(style, string.openNote);
        const bool isShort = s == g.shortString;
        const double start = isShort ? g.shortStart : postX(g, violin, s, g.lastLong + 1);
        if (style.doubledStrings) {
            const double gauge = gaugeOf(material, string.openNote) * 0.8;
            paintStringLine(painter, line, start, end, -1.4, gauge, material);
            paintStringLine(painter, line, start, end, 1.4, gauge, material);
        } else {
            paintStringLine(painter, line, start, end, 0.0, gaugeOf(material, string.openNote), material);
        }
        const QPointF post(start, line.at(start));
        if (isShort) {
            QRadialGradient stud(post - QPointF(0.8, 0.8), 3.2);
            stud.setColorAt(0.0, QColor(255, 252, 240));
            stud.setColorAt(1.0, QColor(160, 150, 130));
            painter.setBrush(stud);
            painter.setPen(QPen(QColor(0, 0, 0, 120), 0.5));
            painter.drawEllipse(post, 2.8, 2.8);
            painter.setPen(Qt::NoPen);
        } else {
            paintPost(painter, post, violin, g.top(start) - 4, g.bottom(start) + 4, s % 2 == 0);
        }
    }
}

void paintVignette(QPainter& painter)
{
    QLinearGradient edges(0, 0, ReferenceWidth, 0);
    edges.setColorAt(0.0, QColor(0, 0, 0, 60));
    edges.setColorAt(0.05, QColor(0, 0, 0, 0));
    edges.setColorAt(0.97, QColor(0, 0, 0, 0));
    edges.setColorAt(1.0, QColor(0, 0, 0, 50));
    painter.fillRect(QRectF(0, 0, ReferenceWidth, ReferenceHeight), edges);
}

// --- the marks ------------------------------------------------------------------------------

struct Place
{
    double x = 0;
    double y = 0;
    int fret = 0;
};

bool names(const FingerboardLayout& layout, double x, double y, int note)
{
    return layout.noteAtReference(QPoint(int(x), int(y))) == note;
}

// The middle of the longest stretch of the point's row, within its box, where a press names
// the note; NaN when it is shadowed everywhere.
double namingMiddle(const FingerboardLayout& layout, const QPoint& point, int note)
{
    int bestStart = 0;
    int bestLength = 0;
    int runStart = 0;
    int runLength = 0;
    for (int x = point.x() - 16; x <= point.x() + 15; ++x) {
        if (names(layout, x, point.y(), note)) {
            if (runLength == 0)
                runStart = x;
            ++runLength;
            if (runLength > bestLength) {
                bestLength = runLength;
                bestStart = runStart;
            }
        } else {
            runLength = 0;
        }
    }
    if (bestLength == 0)
        return qQNaN();
    return bestStart + (bestLength - 1) / 2.0;
}

QVector<Place> placesOf(const FingerboardLayout& layout, const Geometry& g, int note)
{
    QVector<Place> places;
    for (int s = 0; s < layout.strings.size(); ++s) {
        const BoardString& string = layout.strings.at(s);
        for (int i = 0; i < string.frets.size(); ++i) {
            const int fret = string.firstFret + i;
            if (string.noteAtFret(fret) != note)
                continue;
            const QPoint point = string.frets.at(i);
            const double x = namingMiddle(layout, point, note);
            if (qIsNaN(x))
                continue;
            double y = qBound(point.y() - 4.0, std::round(g.strings.at(s).at(x)), point.y() + 3.0);
            if (!names(layout, x, y, note))
                y = point.y();
            places.append({x, y, fret});
        }
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.fret < b.fret; });
    return places;
}

}  // namespace

QVector<QPointF> markCentres(const FingerboardLayout& layout, int note)
{
    const Geometry g = geometryOf(layout);
    const QVector<Place> places = placesOf(layout, g, note);
    const double sameColumn = 8.0;
    const double spacing = MarkSpacing / Scale;

    // Points of one column (unison strings, the banjo's short string beside its neighbour)
    // share the column's mean x where every one of them still names the note there.
    QVector<QVector<Place>> columns;
    for (const Place& place : places) {
        bool joined = false;
        for (QVector<Place>& column : columns) {
            if (std::abs(column.first().x - place.x) > sameColumn)
                continue;
            double mean = place.x;
            for (const Place& member : column)
                mean += member.x;
            mean /= column.size() + 1;
            bool fits = names(layout, mean, place.y, note);
            for (const Place& member : column)
                fits = fits && names(layout, mean, member.y, note);
            if (!fits)
                continue;
            column.append(place);
            for (Place& member : column)
                member.x = mean;
            joined = true;
            break;
        }
        if (!joined)
            columns.append({place});
    }

    QVector<QPointF> centres;
    QVector<double> kept;
    for (const QVector<Place>& column : columns) {
        const double x = column.first().x;
        const bool tooClose =
            std::any_of(kept.begin(), kept.end(), [&](double k) { return std::abs(k - x) < spacing; });
        if (tooClose)
            continue;
        kept.append(x);
        for (const Place& member : column)
            centres.append(QPointF(member.x, member.y));
    }
    return centres;
}

QImage board(const FingerboardLayout& layout)
{
    const Style style = styleOf(layout.name);
    const Geometry g = geometryOf(layout);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Drawing::prepare(painter);
    painter.scale(Scale, Scale);
    painter.setPen(Qt::NoPen);
    paintBackground(painter);
    paintBody(painter, style, g, layout.name);
    paintHead(painter, style, g, layout.name);
    if (style.body == Body::Violin)
        paintScroll(painter, style, g.middle(g.nut()));
    paintFingerboard(painter, style, g, layout.name);
    paintInlays(painter, style, g);
    paintFrets(painter, layout, g);
    paintStrings(painter, layout, style, g);
    paintVignette(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage highlight(const FingerboardLayout& layout, int note)
{
    QImage image = Drawing::transparentImage(Width, Height);
    QPainter painter(&image);
    Drawing::prepare(painter);
    const double radius = MarkDiameter / 2.0;
    for (const QPointF& centre : markCentres(layout, note)) {
        const QPointF at = centre * Scale;
        QRadialGradient amber(at - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
        amber.setColorAt(0.0, QColor(255, 222, 160));
        amber.setColorAt(0.45, Drawing::Colour::accent);
        amber.setColorAt(1.0, Drawing::Colour::accentDark);
        painter.setBrush(amber);
        painter.setPen(QPen(QColor(120, 64, 10), 2.0));
        painter.drawEllipse(at, radius - 1.0, radius - 1.0);
    }
    return image;
}

}  // namespace FingerboardPainter
