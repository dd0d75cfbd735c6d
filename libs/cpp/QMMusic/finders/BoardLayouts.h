#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

// Where every note lies on the pictures of the seven fingerboards and of the piano keyboard.
// The boards look presses up here, and the picture generator draws strings, frets, keys and
// highlights from the same tables, so a picture and its hit test cannot drift apart.
// Plain data (QtCore only).
namespace QMMusic {

// Every board, whatever its size on screen, is looked up in one space 800 units wide and 194
// high, origin at the top left; its pictures are drawn in this proportion.
constexpr int BoardReferenceWidth = 800;
constexpr int BoardReferenceHeight = 194;

// The area a fingerboard point answers for: 32 by 10 units around it, from x - 16 to x + 15
// and from y - 5 to y + 4, both edges included.
bool referenceBoxHolds(const QPoint& point, const QPoint& press);

// One string, from the nut to the body: a point per fret (the open string first), then points
// over the body that name the open note again.
struct BoardString
{
    int openNote = 0;  // MIDI note, 60 is C4
    // A string pegged part way up the neck (the banjo's fifth, pegged at the fifth fret)
    // sounds its open note there and rises a semitone per fret from it.
    int firstFret = 0;
    QVector<QPoint> frets;  // frets[i] is fret firstFret + i
    QVector<QPoint> body;

    int noteAtFret(int fret) const { return openNote + fret - firstFret; }
    int lastFret() const { return firstFret + frets.size() - 1; }
};

struct BoardPoint
{
    QPoint position;
    int note = 0;
    int string = 0;  // index into the layout's strings, top of the picture first
    int fret = 0;    // -1 over the body
};

struct FingerboardLayout
{
    // Capitalised ("Ukulele"): picture names use it as it is, sample files in lower case.
    QString name;
    // Finger positions a semitone apart instead of frets, no body points (the violin).
    bool fretless = false;
    QVector<BoardString> strings;  // top of the picture to the bottom

    // Derived once from the strings:
    QVector<BoardPoint> points;  // string by string, frets rising, then the body
    QVector<int> notes;          // every note some point names, rising, once each
    // The order in which a press is looked up: note by note, naturals rising, then sharps
    // rising (on the mandolin its highest note after every sharp); each note's fret points by
    // rising fret, then its body points. Where boxes overlap, the note tried first answers.
    QVector<BoardPoint> lookupOrder;

    int lowestNote() const { return notes.isEmpty() ? -1 : notes.first(); }
    int highestNote() const { return notes.isEmpty() ? -1 : notes.last(); }
    // The MIDI note of the first point in lookup order whose box holds the reference position,
    // or -1.
    int noteAtReference(const QPoint& reference) const;
};

// Guitar, ukulele, violin, bass, balalaika, banjo, mandolin.
const QVector<FingerboardLayout>& fingerboardLayouts();
// Null for a name that is none of them.
const FingerboardLayout* fingerboardLayout(const QString& name);

// The piano keyboard, A0 at the left to C8 at the right, lies in two horizontal bands of the
// reference space. In the lower one only the white keys reach down; in the upper one black keys
// and the parts of the white keys between them lie side by side. Each span includes its left
// edge and excludes its right edge, like each band its top and bottom.
constexpr double PianoUpperBandTop = 69.0;
constexpr double PianoLowerBandTop = 112.0;
constexpr double PianoLowerBandBottom = 135.0;

struct PianoKeySpan
{
    int key = 0;  // 1 (A0) to 88 (C8)
    double left = 0;
    double right = 0;
};

// The 52 white keys, left to right, tiling the lower band without gaps.
const QVector<PianoKeySpan>& pianoLowerBand();
// All 88 keys, left to right, with gaps of one unit between some neighbours.
const QVector<PianoKeySpan>& pianoUpperBand();
// The key under a reference position, 0 when none (outside the bands, beyond the ends, a gap).
int pianoKeyAtReference(double x, double y);

}  // namespace QMMusic
