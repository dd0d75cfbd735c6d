#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

// Upright portraits of the eleven tuner instruments, neck up, on a dark ground: the tuner page
// fits them behind its bars and note buttons, the explorer shows them small on its buttons.
namespace TunerPortraits {

// The drawing's own units: every instrument is drawn into a 400 x 600 frame.
constexpr double FrameWidth = 400;
constexpr double FrameHeight = 600;

// "Violin", "Viola", "Cello", "DoubleBass", "Guitar", "BassGuitar", "Ukulele", "Banjo",
// "Balalaika", "Mandolin", "Dombra". Draws the instrument alone (transparent around it),
// fitted into the target and centred. pixelsPerUnit is how many device pixels one unit of
// the frame covers, so textures are made sharp at that density.
void drawInstrument(QPainter& painter, const QString& instrument, const QRectF& target, double pixelsPerUnit);

// The full portrait: the instrument lit on a dark ground, 2:3, width by width * 3 / 2 pixels.
QImage portrait(const QString& instrument, int width);

}  // namespace TunerPortraits
