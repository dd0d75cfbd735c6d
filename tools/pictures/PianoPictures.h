#pragma once

#include <QMMusic/chords/PianoKeyboardLayout.h>

#include <QImage>
#include <QVector>

// The piano's three chord pictures, from its 24 key flags (C3..B4, 0 = pressed): a photograph-
// like keyboard with fingers on the pressed keys, and two flat two-octave keyboards for the
// standard and tablature views laid out as the views expect them, each with a clear band at the
// top for the chord name the view writes there and a key slip that marks the octaves. In the
// program's default window the views draw them at under half size (less once the strip below
// holds chords), so the octave marks are drawn large enough to keep 8 pixels there.
//
// One keyboard picture serves every chord pressing the same pitch classes, however each spells
// them, so the pictures name no key: the tablature view writes the names the chord it shows gives.
namespace PianoPictures {

constexpr int PhotoWidth = 480;
constexpr int PhotoHeight = 360;
constexpr int KeyboardWidth = QMMusic::PianoKeyboardLayout::Width;
constexpr int KeyboardHeight = QMMusic::PianoKeyboardLayout::Height;

QImage photo(const QVector<int>& flags);
QImage markedKeyboard(const QVector<int>& flags);  // the standard view: pressed keys marked
// The tablature view: pressed keys coloured, and an empty row under the keys for their names.
QImage keyboardWithNameRow(const QVector<int>& flags);

}  // namespace PianoPictures
