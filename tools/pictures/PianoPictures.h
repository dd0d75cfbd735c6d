#pragma once

#include <QImage>
#include <QStringList>
#include <QVector>

// The piano's three chord pictures, from its 24 key flags (C3..B4, 0 = pressed): a photograph-
// like keyboard with fingers on the pressed keys, and two flat two-octave keyboards for the
// standard and tablature views, each with a clear band at the top for the chord name the view
// writes there and a key slip that marks the octaves. In the program's default window the views
// draw them at under half size (less once the strip below holds chords), so the texts are drawn
// large enough to keep 11 pixels there.
namespace PianoPictures {

constexpr int PhotoWidth = 480;
constexpr int PhotoHeight = 360;
constexpr int KeyboardWidth = 500;
constexpr int KeyboardHeight = 232;
constexpr int NameBandHeight = 54;  // left white for the chord name

QImage photo(const QVector<int>& flags);
QImage markedKeyboard(const QVector<int>& flags);   // the standard view: pressed keys marked
// The tablature view: pressed keys named in a row under the keys, C to B from keyNames.
QImage labelledKeyboard(const QVector<int>& flags, const QStringList& keyNames);

}  // namespace PianoPictures
