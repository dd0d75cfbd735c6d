#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QPainter;

namespace QMWidgets {

// Pens, fills and shapes of the annotation tools.
namespace ImageNoteTools {

// Outlines, lines and arrows: the colour, the thickness, dashed or solid, square caps.
QPen toolPen(const QColor& colour, int thickness, bool dashed);
// Free-hand pen: like the tool pen with round caps, so a click leaves a round dot.
QPen penToolPen(const QColor& colour, int thickness, bool dashed);
// Clears the drawing where it passes: transparent, ten times as wide, always solid.
QPen eraserPen(int thickness);
// Wide strokes that the caller paints at low opacity; always solid.
QPen highlighterPen(const QColor& colour, int thickness);
// Inside of the filled shapes: the colour, a little see-through.
QColor fillColour(const QColor& colour);
// The outline of a filled oval: solid when the oval is too small for dashes to show.
QPen filledOvalPen(const QPen& toolPen, const QRect& oval);

// A line from tail to tip with a two-stroke head at the tip. The head is always solid; a drag
// without length draws the shaft alone (a dot), having no direction for a head.
void drawArrow(QPainter& painter, const QPoint& tail, const QPoint& tip);

// The part of the picture inside area, blurred; area lies within the picture.
QImage blurredPatch(const QPixmap& picture, const QRect& area);

}  // namespace ImageNoteTools

}  // namespace QMWidgets
