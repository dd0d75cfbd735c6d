#pragma once

#include <QMMusic/chords/ChordInstrument.h>

#include <QImage>

// The "photograph" of a fretted chord: a rendered neck of the instrument seen from the player's
// side, nut at the top, bass strings on the left, with fingertips on the held frets and open and
// muted marks above the nut. It never names the chord: one picture serves every chord with the
// same values.
namespace ChordPhotoPainter {

constexpr int Width = 420;
constexpr int Height = 420;

QImage render(const QMMusic::ChordInstrument& instrument, const QVector<int>& values);

// The first fret of the window the neck shows: 1 when the shape fits below the nut.
int firstShownFret(const QVector<int>& values);

}  // namespace ChordPhotoPainter
