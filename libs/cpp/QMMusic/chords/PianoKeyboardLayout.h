#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

// The two-octave keyboard pictures of the piano's standard and tablature views, in the
// pictures' own pixels: a clear band at the top for the chord name the views write, the key
// slip that carries the octave marks, the keys C3 to B4 and, in the tablature view's picture, a
// row under the keys where the view names the pressed keys as the chord shown spells them, with
// the white keys' lower ends as a second row where one row cannot hold the names. The picture
// generator draws the keys by these measures and the view places the names by them, so a name
// always stands under its key.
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

// The share of the keys' height the black keys take in the two keyboard pictures.
constexpr double BlackKeyLength = 0.62;

// The 24 keys over the area, C3 first: white keys side by side across it, black keys of the
// given share of its height over the joints between them. A key is pressed where its flag is 0.
QVector<Key> keys(const QRectF& area, const QVector<int>& flags, double blackLength = BlackKeyLength);

// Under the name band, the dark key slip; under it the keys, which in the tablature view's
// picture end above the row for the key names.
QRectF slipArea();
QRectF keysArea(bool withNameRow);
QRectF keyNameRow();
// In the tablature view's picture, the white keys' lower ends, below the black keys: the key
// names' second row.
QRectF whiteKeyEnds();

// One pressed key's name: its text and width, the span of its key across the row, and, once
// placed, where the name's middle stands and in which row, 0 under the keys or 1 on the white
// keys' lower ends.
struct KeyName
{
    QString text;
    double width = 0;
    double keyLeft = 0;
    double keyRight = 0;
    double centre = 0;
    int row = 0;
};

// Places the names of the pressed keys, given left to right, in one pass without trial and
// error: each name's middle over the middle half of its own key, neighbours in a row at least the
// gap apart (two black keys a tone apart are closer than their names are wide), every name within
// the span from left to right, which may reach beyond the keyboard. Where one row cannot hold them
// so, every second name goes to the second row. Returns false where not even two rows can; the
// names then keep apart and within the span, as near their keys as they can.
bool placeKeyNames(QVector<KeyName>& names, double gap, double left, double right);

}  // namespace QMMusic::PianoKeyboardLayout
