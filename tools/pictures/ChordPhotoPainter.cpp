/*
 * Paints a photo-like picture of a fretted neck with fingers holding one chord, given as one fret
 * number per string. The highest and lowest held frets decide which five-fret stretch is shown,
 * and from that and the per-instrument look a single set of coordinates is worked out once. Each
 * painting step reads those coordinates and covers what earlier steps drew, so the steps run from
 * background through wood, frets and strings to fingers and labels. They share one painter whose
 * resting state is no outline, and a step that sets a pen puts that state back before others
 * follow. Board textures are kept between calls behind a mutex.
 */
#include "ChordPhotoPainter.h"

#include "Drawing.h"
#include "Textures.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace ChordPhotoPainter {

namespace {

constexpr int ShownFrets = 5;
constexpr double FretLineTop = 84.0;     // the nut, or the fret wire before the first shown space
// The five fret spaces are stretched to fill FretLineTop to WindowBottom exactly; the 34 pixels
// below show the neck running on past the last wire.
constexpr double WindowBottom = Height - 34.0;

enum class StringMaterial { Nylon, Plain, Wound };

// Look of one instrument's neck. The spacing also drives the neck width, inlay radius and finger
// size, so changing it rescales all of these together.
struct NeckStyle
{
    QColor woodLight;
    QColor woodDark;
    bool binding = false;
    bool darkInlays = false;
    bool doubledStrings = false;  // courses of two strings
    QVector<int> markers;         // frets with one inlay dot
    QVector<int> doubleMarkers;   // frets with two
    double spacing = 40.0;        // between string (course) centres
};

// Starts from common inlay positions and overrides them by name. Any name not matched falls
// through to the last branch and gets the balalaika look, so a new instrument needs its own branch
// here and, where its strings differ, in stringMaterial.
NeckStyle neckStyle(const QString& instrument)
{
    NeckStyle style;
    style.markers = {3, 5, 7, 9, 15};
    style.doubleMarkers = {12};
    if (instrument == QLatin1String("guitar")) {
        style.woodLight = QColor(122, 74, 50);
        style.woodDark = QColor(58, 32, 22);
        style.binding = true;
        style.spacing = 38.0;
    } else if (instrument == QLatin1String("bass2")) {
        style.woodLight = QColor(104, 64, 42);
        style.woodDark = QColor(46, 26, 18);
        style.spacing = 50.0;
    } else if (instrument == QLatin1String("ukulele")) {
        style.woodLight = QColor(156, 104, 64);
        style.woodDark = QColor(92, 56, 32);
        style.markers = {5, 7, 10, 15};
        style.spacing = 42.0;
    } else if (instrument == QLatin1String("mandolin")) {
        style.woodLight = QColor(74, 54, 44);
        style.woodDark = QColor(26, 20, 18);
        style.binding = true;
        style.doubledStrings = true;
        style.markers = {5, 7, 10, 15};
        style.spacing = 44.0;
    } else if (instrument == QLatin1String("banjo")) {
        style.woodLight = QColor(134, 86, 56);
        style.woodDark = QColor(66, 38, 24);
        style.binding = true;
        style.markers = {3, 5, 7, 10, 15};
        style.spacing = 38.0;
    } else {  // balalaika: light beech
        style.woodLight = QColor(204, 160, 110);
        style.woodDark = QColor(150, 104, 66);
        style.darkInlays = true;
        style.markers = {5, 7, 10, 15};
        style.spacing = 46.0;
    }
    return style;
}

// Nylon is settled by name, and for the balalaika by string index, before pitch matters. For the
// rest a note threshold separates wound from plain.
StringMaterial stringMaterial(const QString& instrument, int string, int openNote)
{
    if (instrument == QLatin1String("ukulele"))
        return StringMaterial::Nylon;
    if (instrument == QLatin1String("balalaika"))
        return string < 2 ? StringMaterial::Nylon : StringMaterial::Plain;
    int lowestPlain = 56;  // guitar: G3 and below are wound
    // 128 lies above any note up to 127, so each bass2 string comes out wound.
    if (instrument == QLatin1String("bass2"))
        lowestPlain = 128;
    else if (instrument == QLatin1String("banjo"))
        lowestPlain = 51;
    else if (instrument == QLatin1String("mandolin"))
        lowestPlain = 63;
    // The comparison is strict: with the guitar's 56, note 55 is wound and note 56 is plain.
    return openNote < lowestPlain ? StringMaterial::Wound : StringMaterial::Plain;
}

// Thicker strings for lower notes; nylon is thicker than steel at the same pitch.
double stringGauge(StringMaterial material, int openNote)
{
    // Note 40 gives 1.2 + 30 * 0.11 = 4.5 pixels. From note 70 upward the clamp holds the width at
    // 1.2, so high strings never become thinner than that.
    const double steel = 1.2 + std::max(0, 70 - openNote) * 0.11;
    return material == StringMaterial::Nylon ? steel * 1.55 : steel;
}

// The wood is the same for every chord of an instrument: made once, then shared read-only.
QImage woodFor(const QString& instrument, const NeckStyle& style, const QSize& size)
{
    static QMutex lock;
    static QHash<QString, QImage> cache;
    // The lock is held while the texture is made as well, so two threads asking for the same
    // instrument cannot both build it or change the hash at once.
    const QMutexLocker locker(&lock);
    // The key is the name alone. Size and colours count only on the first call for a name, so they
    // must stay the same for that name afterwards.
    auto found = cache.find(instrument);
    if (found == cache.end())
        found = cache.insert(instrument, Textures::wood(size, style.woodLight, style.woodDark, instrument));
    return found.value();
}

// Pixel positions shared by all painting steps. Spaces count from 0 at the top, and space n holds
// fret firstFret + n, lying between fretLines n and n + 1.
struct Geometry
{
    double neckLeft = 0;
    double neckWidth = 0;
    QVector<double> stringX;
    QVector<double> fretLines;  // ShownFrets + 1 lines: before the first space .. after the last
    int firstFret = 1;

    // Valid for 0 to ShownFrets - 1, since spaceHeight also reads the line after the space.
    double spaceTop(int space) const { return fretLines.at(space); }
    double spaceHeight(int space) const { return fretLines.at(space + 1) - fretLines.at(space); }
    double neckRight() const { return neckLeft + neckWidth; }
};

Geometry geometry(const QMMusic::ChordInstrument& instrument, const NeckStyle& style, int firstFret)
{
    Geometry g;
    g.firstFret = firstFret;
    const int strings = instrument.stringCount();
    // Half a spacing plus 10 pixels stays free outside the outer strings. Six strings at 38 give
    // an edge of 29 and a neck 5 * 38 + 58 = 248 pixels wide, which is then centred in the
    // picture.
    const double edge = style.spacing * 0.5 + 10.0;
    g.neckWidth = (strings - 1) * style.spacing + 2 * edge;
    g.neckLeft = (Width - g.neckWidth) / 2.0;
    for (int s = 0; s < strings; ++s)
        g.stringX.append(g.neckLeft + edge + s * style.spacing);
    // Frets get closer up the neck as on a real instrument (equal temperament).
    QVector<double> lengths;
    double total = 0;
    for (int k = 0; k < ShownFrets; ++k) {
        // Each space is 2^(-1/12), about 0.944, times the one before. Dividing by the total below
        // cancels the part that depends on firstFret, so the lines land at the same heights for
        // every position and the first space takes about 22 percent of the window.
        lengths.append(std::pow(2.0, -(firstFret - 1 + k) / 12.0));
        total += lengths.last();
    }
    double y = FretLineTop;
    g.fretLines.append(y);
    for (double length : lengths) {
        y += length / total * (WindowBottom - FretLineTop);
        g.fretLines.append(y);
    }
    return g;
}

void paintBackground(QPainter& painter)
{
    QRadialGradient light(Width * 0.5, Height * 0.6, Width * 0.8);
    light.setColorAt(0.0, QColor(62, 60, 58));
    light.setColorAt(1.0, QColor(20, 20, 22));
    painter.fillRect(QRectF(0, 0, Width, Height), light);
}

void paintHeadstockOrFade(QPainter& painter, const Geometry& g)
{
    // Only the first position shows a peghead; higher up, paintFingerboard draws the fade instead.
    // The shape starts above the picture to hide its upper corners, and ends at FretLineTop - 6,
    // just where the board begins.
    if (g.firstFret == 1) {
        // The peghead beyond the nut, in a darker veneer.
        QPainterPath head;
        head.addRoundedRect(QRectF(g.neckLeft - 12, -30, g.neckWidth + 24, FretLineTop + 24), 14, 14);
        QLinearGradient veneer(0, 0, 0, FretLineTop);
        veneer.setColorAt(0.0, QColor(22, 16, 14));
        veneer.setColorAt(1.0, QColor(44, 30, 24));
        painter.fillPath(head, veneer);
        painter.setPen(QPen(QColor(0, 0, 0, 120), 2));
        painter.drawPath(head);
        painter.setPen(Qt::NoPen);
    }
}

void paintFingerboard(QPainter& painter, const QMMusic::ChordInstrument& instrument, const NeckStyle& style,
                      const Geometry& g)
{
    // At the first position the board starts beneath the nut, which is painted later and covers
    // the joint. Otherwise it runs to the top edge of the picture.
    const double top = g.firstFret == 1 ? FretLineTop - 6 : 0.0;
    const QRectF board(g.neckLeft, top, g.neckWidth, Height - top);
    // The width is rounded up with two spare pixels so that the source rectangle below never
    // reaches past the texture. The source starts at the same height as the board, so the wood is
    // drawn unscaled.
    const QImage wood = woodFor(instrument.name, style, QSize(int(std::ceil(g.neckWidth)) + 2, Height));
    painter.drawImage(board, wood, QRectF(0, top, board.width(), board.height()));

    // The neck is rounded: darker toward both edges, a soft sheen off centre.
    QLinearGradient round(g.neckLeft, 0, g.neckRight(), 0);
    round.setColorAt(0.0, QColor(0, 0, 0, 150));
    round.setColorAt(0.12, QColor(0, 0, 0, 30));
    round.setColorAt(0.38, QColor(255, 240, 220, 22));
    round.setColorAt(0.7, QColor(0, 0, 0, 10));
    round.setColorAt(0.9, QColor(0, 0, 0, 50));
    round.setColorAt(1.0, QColor(0, 0, 0, 160));
    painter.fillRect(board, round);

    if (style.binding) {
        painter.fillRect(QRectF(g.neckLeft, top, 3, board.height()), QColor(226, 214, 190));
        painter.fillRect(QRectF(g.neckRight() - 3, top, 3, board.height()), QColor(200, 188, 166));
    }
    if (g.firstFret > 1) {
        // The neck carries on toward the head; let it fade into the dark.
        QLinearGradient fade(0, 0, 0, FretLineTop + 4);
        fade.setColorAt(0.0, QColor(30, 30, 32, 255));
        fade.setColorAt(0.55, QColor(30, 30, 32, 200));
        fade.setColorAt(1.0, QColor(30, 30, 32, 0));
        painter.fillRect(QRectF(g.neckLeft - 1, 0, g.neckWidth + 2, FretLineTop + 4), fade);
    }
}

void paintInlays(QPainter& painter, const NeckStyle& style, const Geometry& g)
{
    const double centre = g.neckLeft + g.neckWidth / 2.0;
    // The dot shrinks with narrow spacing: 38 gives 7.6, while 46 would give 9.2 and is held at 9.
    const double radius = std::min(9.0, style.spacing * 0.2);
    for (int space = 0; space < ShownFrets; ++space) {
        const int fret = g.firstFret + space;
        const double y = g.spaceTop(space) + g.spaceHeight(space) / 2.0;
        if (style.markers.contains(fret))
            Drawing::paintInlay(painter, QPointF(centre, y), radius, style.darkInlays);
        if (style.doubleMarkers.contains(fret)) {
            Drawing::paintInlay(painter, QPointF(centre - g.neckWidth * 0.2, y), radius, style.darkInlays);
            Drawing::paintInlay(painter, QPointF(centre + g.neckWidth * 0.2, y), radius, style.darkInlays);
        }
    }
}

// Draws a shadow below the wire and then a rounded metal bar centred on y. It relies on the pen
// being off, or the bar would get an outline.
void paintFretWire(QPainter& painter, const Geometry& g, double y)
{
    painter.fillRect(QRectF(g.neckLeft, y + 2.0, g.neckWidth, 4.0), QColor(0, 0, 0, 80));
    QLinearGradient metal(0, y - 2.5, 0, y + 2.5);
    metal.setColorAt(0.0, QColor(140, 140, 138));
    metal.setColorAt(0.35, QColor(248, 248, 244));
    metal.setColorAt(0.7, QColor(176, 176, 172));
    metal.setColorAt(1.0, QColor(96, 96, 94));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(g.neckLeft - 1, y - 2.5, g.neckWidth + 2, 5.0), 2.0, 2.0);
}

void paintFretsAndNut(QPainter& painter, const Geometry& g)
{
    for (int line = g.firstFret == 1 ? 1 : 0; line <= ShownFrets; ++line)
        paintFretWire(painter, g, g.fretLines.at(line));
    if (g.firstFret == 1) {
        const QRectF nut(g.neckLeft - 1, FretLineTop - 9, g.neckWidth + 2, 11);
        painter.fillRect(nut.translated(0, 3), QColor(0, 0, 0, 90));
        QLinearGradient bone(0, nut.top(), 0, nut.bottom());
        bone.setColorAt(0.0, QColor(250, 246, 232));
        bone.setColorAt(0.6, QColor(232, 224, 200));
        bone.setColorAt(1.0, QColor(170, 160, 136));
        painter.fillRect(nut, bone);
    }
}

QColor stringColour(StringMaterial material, bool highlight)
{
    switch (material) {
    case StringMaterial::Nylon:
        return highlight ? QColor(250, 246, 236) : QColor(196, 186, 166);
    case StringMaterial::Wound:
        return highlight ? QColor(236, 204, 150) : QColor(150, 112, 66);
    case StringMaterial::Plain:
        break;
    }
    return highlight ? QColor(252, 252, 252) : QColor(150, 152, 156);
}

void paintString(QPainter& painter, double x, double top, double gauge, StringMaterial material)
{
    const double bottom = Height;
    // The shadow falls 3 pixels to the right and must come before the string, which partly covers
    // it when the gauge is wide.
    painter.fillRect(QRectF(x - gauge / 2 + 3.0, top + 3, gauge, bottom - top), QColor(0, 0, 0, 90));
    QLinearGradient across(x - gauge / 2, 0, x + gauge / 2, 0);
    across.setColorAt(0.0, stringColour(material, false).darker(130));
    across.setColorAt(0.4, stringColour(material, true));
    across.setColorAt(1.0, stringColour(material, false).darker(150));
    painter.fillRect(QRectF(x - gauge / 2, top, gauge, bottom - top), across);
    if (material == StringMaterial::Wound) {
        // The winding: fine slanted lines along the string.
        painter.setPen(QPen(QColor(60, 40, 20, 90), 0.8));
        // Each line drops one pixel across the string and the next follows 2.2 pixels further
        // down, which reads as a wound wire.
        for (double y = top; y < bottom; y += 2.2)
            painter.drawLine(QPointF(x - gauge / 2, y + 1.0), QPointF(x + gauge / 2, y));
        painter.setPen(Qt::NoPen);
    }
}

double firstStringTop(const QMMusic::ChordInstrument& instrument, const Geometry& g, int string)
{
    // The banjo's short fifth string starts at its own peg at the fifth fret.
    if (instrument.name == QLatin1String("banjo") && string == 0) {
        // Index of the fifth fret's wire among the shown lines: firstFret 3 gives 5 - 2 = 3. From
        // firstFret 6 on, the result is 0 or less, the peg is out of view and the string runs the
        // full length like the others.
        const int line = 5 - (g.firstFret - 1);
        if (line <= 0)
            return FretLineTop - 14;
        if (line > ShownFrets)
            return Height + 1;
        return g.fretLines.at(line) + 4;
    }
    // 14 pixels above the line, so the string crosses the nut, whose top edge is only 9 above it.
    return FretLineTop - 14;
}

void paintStrings(QPainter& painter, const QMMusic::ChordInstrument& instrument, const NeckStyle& style,
                  const Geometry& g)
{
    for (int s = 0; s < instrument.stringCount(); ++s) {
        const int note = instrument.openNotes.at(s);
        const StringMaterial material = stringMaterial(instrument.name, s, note);
        const double top = firstStringTop(instrument, g, s);
        if (top > Height)
            continue;
        // A course becomes two thinner strings, 3.6 pixels either side of its centre. Fingers
        // still aim at the centre and so cover both.
        if (style.doubledStrings) {
            const double gauge = stringGauge(material, note) * 0.75;
            paintString(painter, g.stringX.at(s) - 3.6, top, gauge, material);
            paintString(painter, g.stringX.at(s) + 3.6, top, gauge, material);
        } else {
            paintString(painter, g.stringX.at(s), top, stringGauge(material, note), material);
        }
        // Ordinary strings start above FretLineTop, so only a string that begins partway down the
        // board gets a peg.
        if (top > FretLineTop) {
            // The fifth-string peg: a small ivory stud on the board.
            QRadialGradient peg(QPointF(g.stringX.at(s) - 2, top - 2), 8);
            peg.setColorAt(0.0, QColor(255, 252, 240));
            peg.setColorAt(1.0, QColor(170, 160, 140));
            painter.setBrush(peg);
            painter.setPen(QPen(QColor(0, 0, 0, 110), 1));
            painter.drawEllipse(QPointF(g.stringX.at(s), top), 6.5, 6.5);
            painter.setPen(Qt::NoPen);
        }
    }
}

struct Barre
{
    int fret = 0;
    int fromString = -1;
    int toString = -1;
    bool exists() const { return fromString >= 0; }
};

// A flat first finger: the lowest fret held on two or more strings that reaches over three or
// more strings up to the treble side without crossing an open or silent string.
Barre findBarre(const QVector<int>& values)
{
    Barre barre;
    // 0 means no held string found yet; open (0) and silent (negative) strings are passed over.
    int lowest = 0;
    for (int v : values) {
        if (v > 0 && (lowest == 0 || v < lowest))
            lowest = v;
    }
    if (lowest == 0)
        return barre;
    const int first = int(values.indexOf(lowest));
    const int last = int(values.size()) - 1;
    // {1, 3, 3, 2, 1, 1} has its lowest fret 1 from string 0 to 5 and passes. {-1, 3, 2, 0, 1, 0}
    // first meets fret 1 at string 4, reaches over two strings only and gets no barre.
    if (last - first < 2 || values.count(lowest) < 2)
        return barre;
    for (int s = first; s <= last; ++s) {
        // Since lowest is the smallest held fret, only an open or silent string can be below it
        // here.
        if (values.at(s) < lowest)
            return barre;
    }
    barre.fret = lowest;
    barre.fromString = first;
    barre.toString = last;
    return barre;
}

// The fret must be inside the shown window. 0.62 sets the finger past the middle of its space,
// toward the wire that stops the string.
double fingertipY(const Geometry& g, int fret)
{
    const int space = fret - g.firstFret;
    return g.spaceTop(space) + g.spaceHeight(space) * 0.62;
}

void paintFingers(QPainter& painter, const QVector<int>& values, const NeckStyle& style, const Geometry& g)
{
    const Barre barre = findBarre(values);
    const double radius = std::min(style.spacing * 0.47, 19.0);
    // No window check is needed: the barre's fret is the lowest held one, and firstShownFret
    // either starts there or starts at 1 with all held frets within five.
    if (barre.exists()) {
        const double y = fingertipY(g, barre.fret);
        const QRectF bounds(g.stringX.at(barre.fromString) - radius, y - radius * 0.9,
                            g.stringX.at(barre.toString) - g.stringX.at(barre.fromString) + 2 * radius,
                            radius * 1.8);
        QPainterPath finger;
        finger.addRoundedRect(bounds, radius * 0.9, radius * 0.9);
        Drawing::paintSkin(painter, finger, bounds);
    }
    for (int s = 0; s < values.size(); ++s) {
        const int fret = values.at(s);
        // Open and silent strings get no finger, and neither does a fret outside the window: in a
        // chord from fret 3 to fret 8 the window ends at 7, so the 8 is left out.
        if (fret <= 0 || fret < g.firstFret || fret >= g.firstFret + ShownFrets)
            continue;
        // These strings lie under the flat finger already. Higher frets on the same strings still
        // get their own fingertip, drawn over it.
        if (barre.exists() && fret == barre.fret && s >= barre.fromString && s <= barre.toString)
            continue;
        Drawing::paintFingertip(painter, QPointF(g.stringX.at(s), fingertipY(g, fret)), radius * 0.9, radius * 1.1);
    }
}

// A ring marks an open string and a cross a silent one, in the strip above the nut line. Each is
// drawn first with a wide dark pen and then a narrower light one, giving an outline that stands
// out on wood or background.
void paintOpenAndMutedMarks(QPainter& painter, const QVector<int>& values, const Geometry& g)
{
    const double y = 38.0;
    for (int s = 0; s < values.size(); ++s) {
        const QPointF centre(g.stringX.at(s), y);
        if (values.at(s) == 0) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(0, 0, 0, 150), 6));
            painter.drawEllipse(centre, 10, 10);
            painter.setPen(QPen(QColor(240, 240, 236), 3.2));
            painter.drawEllipse(centre, 10, 10);
        } else if (values.at(s) < 0) {
            const double a = 9.0;
            for (const auto& pen : {QPen(QColor(0, 0, 0, 150), 7, Qt::SolidLine, Qt::RoundCap),
                                    QPen(QColor(238, 96, 84), 3.6, Qt::SolidLine, Qt::RoundCap)}) {
                painter.setPen(pen);
                painter.drawLine(centre + QPointF(-a, -a), centre + QPointF(a, a));
                painter.drawLine(centre + QPointF(-a, a), centre + QPointF(a, -a));
            }
        }
    }
    painter.setPen(Qt::NoPen);
}

void paintPosition(QPainter& painter, const Geometry& g)
{
    if (g.firstFret == 1)
        return;
    // The label sits beside the first shown space and ends 12 pixels left of the neck, with a dark
    // copy offset behind it.
    const QRectF box(0, g.spaceTop(0), g.neckLeft - 12, g.spaceHeight(0));
    painter.setFont(Drawing::font(24, true));
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(box.translated(1.5, 1.5), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 fr").arg(g.firstFret));
    painter.setPen(QColor(236, 236, 232));
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 fr").arg(g.firstFret));
}

}  // namespace

// Chords that fit within frets 1 to 5 are shown from the nut, others from their lowest held fret.
// {3, 5, 5, 4, 3, 3} gives 1 and {5, 7, 7, 6, 5, 5} gives 5. With nothing held, highest stays 0
// and the result is 1.
int firstShownFret(const QVector<int>& values)
{
    int lowest = 0;
    int highest = 0;
    for (int v : values) {
        if (v <= 0)
            continue;
        highest = std::max(highest, v);
        lowest = lowest == 0 ? v : std::min(lowest, v);
    }
    return highest <= ShownFrets ? 1 : lowest;
}

// Expects values in the order of the instrument's strings and no more of them than it has strings,
// because each index is looked up in stringX.
QImage render(const QMMusic::ChordInstrument& instrument, const QVector<int>& values)
{
    const NeckStyle style = neckStyle(instrument.name);
    const Geometry g = geometry(instrument, style, firstShownFret(values));
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // Fills the whole picture, which matters because a new QImage starts with undefined pixels.
    paintBackground(painter);
    paintHeadstockOrFade(painter, g);
    paintFingerboard(painter, instrument, style, g);
    paintInlays(painter, style, g);
    paintFretsAndNut(painter, g);
    paintStrings(painter, instrument, style, g);
    paintFingers(painter, values, style, g);
    paintOpenAndMutedMarks(painter, values, g);
    paintPosition(painter, g);
    return image;
}

}  // namespace ChordPhotoPainter
