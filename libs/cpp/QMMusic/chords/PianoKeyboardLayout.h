#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

// The two-octave keyboard pictures of the piano's standard and tablature views, in the
// pictures' own pixels: a clear band at the top for the chord name the views write, the key
// slip that carries the octave marks, the keys C3 to B4 and, in the tablature view's picture, a
// row under the keys where the view names the pressed keys as the chord shown spells them. The
// picture generator draws the keys by these measures and the view places the names by them, so
// a name always stands under its key.
namespace QMMusic::PianoKeyboardLayout {

constexpr int Width = 500;
constexpr int Height = 232;
constexpr int NameBandHeight = 54;  // left white for the chord name
// In the program's default window the views draw the pictures at under half size (less once
// the strip below holds chords); names this large keep 11 pixels there.
constexpr int KeyNamePixels = 36;

struct Key
{
    QRectF rect;
    bool black = false;
    bool pressed = false;
    int pitchClass = 0;  // 0 = C .. 11 = B
};

// The 24 keys over the area, C3 first: white keys side by side across it, black keys of the
// given share of its height over the joints between them. A key is pressed where its flag is 0.
QVector<Key> keys(const QRectF& area, const QVector<int>& flags, double blackLength = 0.62);

// Under the name band, the dark key slip; under it the keys, which in the tablature view's
// picture end above the row for the key names.
QRectF slipArea();
QRectF keysArea(bool withNameRow);
QRectF keyNameRow();

// One key's name in the row: its text, where its middle stands and how wide it is.
struct KeyName
{
    QString text;
    double centre = 0;
    double width = 0;
};

// The names of neighbouring keys keep at least the gap between them (two black keys a tone
// apart are closer than their names are wide): where two would come closer both move apart,
// and none leaves the span from left to right.
void spreadKeyNames(QVector<KeyName>& names, double gap, double left, double right);

}  // namespace QMMusic::PianoKeyboardLayout
