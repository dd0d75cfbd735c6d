#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

// Shared pieces of the pictures' one visual language: the font, the palette of the dark theme
// and small drawing helpers.
namespace Drawing {

// DejaVu: installed with the build dependencies and complete for Latin and Cyrillic.
QFont font(int pixelSize, bool bold = false, bool condensed = false);

namespace Colour {
const QColor glyph(226, 226, 222);       // light glyphs on the dark bars
const QColor glyphHover(255, 255, 255);
const QColor accent(242, 166, 52);        // the program's amber
const QColor accentDark(178, 104, 22);
const QColor panel(71, 71, 71);           // the page background of the style sheet
const QColor ink(36, 36, 40);
}  // namespace Colour

QImage transparentImage(int width, int height);
void prepare(QPainter& painter);

}  // namespace Drawing

class QPainterPath;

namespace Drawing {

// Skin lit from the upper left with a soft shadow: fingertips and the flat first finger.
void paintSkin(QPainter& painter, const QPainterPath& shape, const QRectF& bounds);
// A fingertip seen from above, its nail toward the top.
void paintFingertip(QPainter& painter, const QPointF& centre, double radiusX, double radiusY);
// A position marker set into a fingerboard: mother of pearl, or dark wood on a light board.
void paintInlay(QPainter& painter, const QPointF& centre, double radius, bool dark, double outlineWidth = 1.0);

}  // namespace Drawing
