#pragma once

#include <QMMusic/finders/BoardLayouts.h>

#include <QImage>
#include <QPointF>
#include <QVector>

// The notes finders' fingerboards, drawn lying down from the boards' own point tables: the nut
// at the left with the head beyond it, the body at the right, each string along the line of its
// points, a fret wire between every two fret points. The highlight of a note is a transparent
// picture of the same size with one amber mark on each place the board names that note.
namespace FingerboardPainter {

constexpr int Width = 1600;
constexpr int Height = 388;
constexpr double Scale = double(Width) / QMMusic::BoardReferenceWidth;

// The widest a mark may be, and how far apart two marks of one note lie at least, in picture
// pixels: the training mask keeps a band 80 pixels wide around one edge of one mark, which then
// holds that whole mark and nothing of the next.
constexpr double MarkDiameter = 30.0;
constexpr double MarkSpacing = 100.0;

QImage board(const QMMusic::FingerboardLayout& layout);
QImage highlight(const QMMusic::FingerboardLayout& layout, int note);

// Where the highlight of a note puts its marks, in reference units: on every fret point of the
// note (the banjo's short string only where it begins), moved along the string to the middle of
// the stretch where a press really names the note; points of one column share one mark; a place
// closer than the mark spacing to a mark of a lower fret is left out.
QVector<QPointF> markCentres(const QMMusic::FingerboardLayout& layout, int note);

}  // namespace FingerboardPainter
