/*
 * Holds the fingerings of eight instruments as constant tables and derives from them the names of
 * the sample and picture files. The first request unpacks the compact tables into one list of
 * instruments, which later lookups share unchanged. From there a chord's values take two paths:
 * added to the open notes they become MIDI notes and then sample names, and written out as a code
 * they become picture names. Both paths treat a negative value as a silent string, and a single
 * list of note names serves parsing and writing, so changing either convention affects tables and
 * file names together.
 */
#include <QMMusic/chords/ChordTables.h>

#include <QRegularExpression>

#include <iterator>
#include <cmath>
#include <set>

namespace QMMusic {

namespace {

// Must stay negative: chordValueCode writes a negative value as X and stringSampleFileName returns
// no name for it. The cells are signed char because plain char is unsigned on some platforms,
// where -1 would turn into 255.
constexpr signed char x = -1;  // string not played

// Each table: one block per root in chord-index order ("A", "A b", "B", "B b", "C", "D", "D b",
// "E", "E b", "F", "G", "G b"), the types within it in the order major, "m", "aug", "dim", "6",
// "m6", "7", "maj7", "m7", "9", "sus4". Every voicing sounds its third (the fourth for "sus4")
// and the tone that names its type, and nothing outside the chord; root and fifth may be left
// out. One balalaika cell (D b 9) cannot: on the three strings its tones lie six frets apart, so
// it stays as given. Every shape fits one hand: held frets within four adjacent frets, at most
// four fingers with a barre counting once. Only on the balalaika, whose short neck spans five
// frets, do ten shapes take five: A 9, B dim, B 9, B b 9 and C dim because nothing closer holds
// their tones, and D m6, E b m6, F, F m6 and G b m6 as they were given.

// Guitar strings: E2 A2 D3 G3 B3 E4. Piano: the pressed keys within C3..B4.
// Ukulele: G4 C4 E4 A4 (re-entrant). Mandolin: G3 D4 A4 E5.
// Banjo: the short G4 string first, then D3 G3 B3 D4. Both basses: E1 A1 D2 G2; the second
// bass plays up the neck. Balalaika: E4 E4 A4.

const signed char guitarChords[ChordCount][6] = {
    // A
    {0, 0, 2, 2, 2, 0}, {0, 0, 2, 2, 1, 0}, {x, 0, 3, 2, 2, 1}, {x, 0, 1, 2, 1, 2}, {0, 0, 2, 2, 2, 2}, {0, 0, 2, 2, 1, 2},
    {0, 0, 2, 0, 2, 0}, {0, 0, 2, 1, 2, 0}, {0, 0, 2, 0, 1, 0}, {0, 0, 2, 4, 2, 3}, {0, 0, 2, 2, 3, 0},
    // A b
    {4, 6, 6, 5, 4, 4}, {4, 6, 6, 4, 4, 4}, {x, x, 2, 1, 1, 0}, {4, 5, 6, 4, 6, 4}, {4, 3, 1, 1, 1, 1}, {4, 6, 6, 4, 6, 4},
    {4, 6, 4, 5, 4, 4}, {4, 6, 5, 5, 4, 4}, {4, 6, 4, 4, 4, 4}, {4, 6, 4, 5, 4, 6}, {4, 6, 6, 6, 4, 4},
    // B
    {2, 2, 4, 4, 4, 2}, {2, 2, 4, 4, 3, 2}, {x, 2, 1, 0, 0, 3}, {1, 2, 3, 1, 3, 1}, {x, x, 4, 4, 4, 4}, {x, 2, 0, 1, 3, 2},
    {x, 2, 1, 2, 0, 2}, {2, 2, 4, 3, 4, 2}, {2, 2, 4, 2, 3, 2}, {x, x, 1, 2, 2, 2}, {2, 2, 4, 4, 5, 2},
    // B b
    {1, 1, 3, 3, 3, 1}, {1, 1, 3, 3, 2, 1}, {x, x, 0, 3, 3, 2}, {0, 1, 2, 0, 2, 0}, {x, x, 3, 3, 3, 3}, {x, x, 3, 3, 2, 3},
    {1, 1, 3, 1, 3, 1}, {1, 1, 3, 2, 3, 1}, {1, 1, 3, 1, 2, 1}, {x, 1, 0, 1, 1, 1}, {1, 1, 3, 3, 4, 1},
    // C
    {3, 3, 2, 0, 1, 0}, {3, 3, 5, 5, 4, 3}, {x, 3, 2, 1, 1, 0}, {2, 3, 4, 2, 4, 2}, {0, 3, 2, 2, 1, 0}, {x, 3, 1, 2, 1, 3},
    {0, 3, 2, 3, 1, 0}, {0, 3, 2, 0, 0, 0}, {3, 3, 5, 3, 4, 3}, {x, x, 2, 3, 3, 3}, {x, 3, 3, 0, 1, 1},
    // D
    {x, 0, 0, 2, 3, 2}, {x, 0, 0, 2, 3, 1}, {x, x, 0, 3, 3, 2}, {4, 5, 6, 4, 6, 4}, {x, 0, 0, 2, 0, 2}, {x, 0, 0, 2, 0, 1},
    {x, 0, 0, 2, 1, 2}, {x, 0, 0, 2, 2, 2}, {x, 0, 0, 2, 1, 1}, {2, 0, 0, 2, 1, 0}, {x, 0, 0, 2, 3, 3},
    // D b
    {4, 4, 6, 6, 6, 4}, {4, 4, 6, 6, 5, 4}, {x, x, 3, 2, 2, 1}, {3, 4, 5, 3, 5, 3}, {x, x, 3, 3, 2, 4}, {x, x, 2, 3, 2, 4},
    {4, 4, 6, 4, 6, 4}, {1, 4, 3, 1, 1, 1}, {x, x, 2, 4, 2, 4}, {x, x, 3, 4, 4, 4}, {4, 4, 6, 6, 7, 4},
    // E
    {0, 2, 2, 1, 0, 0}, {0, 2, 2, 0, 0, 0}, {x, x, 2, 1, 1, 0}, {x, 1, 2, 0, 2, 0}, {0, 2, 2, 1, 2, 0}, {0, 2, 2, 0, 2, 0},
    {0, 2, 0, 1, 0, 0}, {0, 2, 2, 4, 4, 4}, {0, 2, 2, 0, 3, 0}, {0, 2, 0, 1, 0, 2}, {0, 2, 2, 2, 0, 0},
    // E b
    {x, 1, 1, 3, 4, 3}, {x, 1, 1, 3, 4, 2}, {x, x, 1, 0, 0, 3}, {x, x, 1, 2, 1, 2}, {x, x, 1, 3, 1, 3}, {x, 1, 1, 3, 1, 2},
    {x, 1, 1, 3, 2, 3}, {x, 1, 1, 3, 3, 3}, {x, 1, 1, 3, 2, 2}, {x, x, 1, 0, 2, 1}, {x, x, 1, 3, 4, 4},
    // F
    {1, 3, 3, 2, 1, 1}, {1, 3, 3, 1, 1, 1}, {x, x, 3, 2, 2, 1}, {1, 2, 3, 1, 3, 1}, {x, 0, 3, 2, 3, 1}, {1, 3, 3, 1, 3, 1},
    {1, 3, 1, 2, 1, 1}, {x, 0, 3, 2, 1, 0}, {1, 3, 1, 1, 1, 1}, {1, 3, 1, 2, 1, 3}, {1, 3, 3, 3, 1, 1},
    // G
    {3, 2, 0, 0, 0, 3}, {3, 5, 5, 3, 3, 3}, {3, 2, 1, 0, 0, 3}, {3, 4, 5, 3, 5, 3}, {3, 2, 0, 0, 0, 0}, {x, x, 2, 3, 3, 3},
    {3, 2, 0, 0, 0, 1}, {3, 2, 0, 0, 0, 2}, {3, 5, 3, 3, 3, 3}, {3, 0, 0, 2, 0, 1}, {3, 5, 5, 5, 3, 3},
    // G b
    {2, 4, 4, 3, 2, 2}, {2, 4, 4, 2, 2, 2}, {x, x, 4, 3, 3, 2}, {2, 3, 4, 2, 4, 2}, {x, 4, 4, 6, 4, 6}, {2, 4, 4, 2, 4, 2},
    {2, 4, 2, 3, 2, 2}, {x, x, 4, 3, 2, 1}, {2, 4, 2, 2, 2, 2}, {2, 4, 2, 3, 2, 4}, {2, 4, 4, 4, 2, 2},
};

// Written as note names rather than flags; pianoTable converts them. Names are separated by
// spaces, "d" after the letter marks a sharp, and each must lie within C3..B4 to find its key. The
// first entry, "A3 Cd4 E4", is MIDI 57, 61 and 64, which become keys 9, 13 and 16 counted from C3
// = 48.
const char* const pianoChords[ChordCount] = {
    // A
    "A3 Cd4 E4", "C3 E3 A3", "F3 A3 Cd4", "C3 Dd3 Fd3 A3", "Fd3 A3 Cd4 E4", "A3 C4 E4 Fd4",
    "A3 Cd4 E4 G4", "A3 Cd4 E4 Gd4", "A3 C4 E4 G4", "A3 Cd4 E4 G4 B4", "A3 D4 E4",
    // A b
    "Gd3 C4 Dd4", "Gd3 B3 Dd4", "C3 E3 Gd3", "D3 F3 Gd3 B3", "F3 Gd3 C4 Dd4", "Gd3 B3 Dd4 F4",
    "C3 Dd3 Fd3 Gd4", "Gd3 C4 Dd4 G4", "Gd3 B3 Dd4 Fd4", "Gd3 C4 Dd4 Fd4 Ad4", "Gd3 Cd4 Dd4",
    // B
    "B3 Dd4 Fd4", "B3 D4 Fd4", "G3 B3 Dd4", "D3 F3 Gd3 B3", "Gd3 B3 Dd4 Fd4", "B3 D4 Fd4 Gd4",
    "B3 Dd4 Fd4 A4", "B3 Dd4 Fd4 Ad4", "B3 D4 Fd4 A4", "Cd3 B3 Dd4 Fd4 A4", "B3 E4 Fd4",
    // B b
    "Ad3 D4 F4", "Ad3 Cd4 F4", "D3 Fd3 Ad3", "E3 G3 Ad3 Cd4", "G3 Ad3 D4 F4", "Ad3 Cd4 F4 G4",
    "Ad3 D4 F4 Gd4", "Ad3 D4 F4 A4", "Ad3 Cd4 F4 Gd4", "C3 Ad3 D4 F4 Gd4", "Ad3 Dd4 F4",
    // C
    "C3 E3 G3", "C3 Dd3 G3", "C3 E3 Gd3", "C3 Dd3 Fd3 A3", "A3 C4 E4 G4", "C3 Dd3 G3 A3",
    "C3 E3 G3 Ad3", "C3 E3 G3 B3", "C3 Dd3 G3 Ad3", "C3 E3 G3 Ad3 D4", "C3 F3 G3",
    // D
    "D3 Fd3 A3", "D3 F3 A3", "D3 Fd3 Ad3", "D3 F3 Gd3 B3", "B3 D4 Fd4 A4", "D3 F3 A3 B3",
    "D3 Fd3 A3 C4", "D3 Fd3 A3 Cd4", "D3 F3 A3 C4", "D3 Fd3 A3 C4 E4", "D3 G3 A3",
    // D b
    "Cd3 F3 Gd3", "Cd3 E3 Gd3", "F3 A3 Cd4", "E3 G3 Ad3 Cd4", "Ad3 Cd4 F4 Gd4", "Cd3 E3 Gd3 Ad3",
    "Cd3 F3 Gd3 B3", "Cd3 F3 Gd3 C4", "Cd3 E3 Gd3 B3", "Cd3 F3 Gd3 B3 Dd4", "Cd3 Fd3 Gd3",
    // E
    "E3 Gd3 B3", "E3 G3 B3", "C3 E3 Gd3", "E3 G3 Ad3 Cd4", "Cd3 E3 Gd3 B3", "E3 G3 B3 Cd4",
    "E3 Gd3 B3 D4", "E3 Gd3 B3 Dd4", "E3 G3 B3 D4", "E3 Gd3 B3 D4 Fd4", "E3 A3 B3",
    // E b
    "Dd3 G3 Ad3", "Dd3 Fd3 Ad3", "G3 B3 Dd4", "C3 Dd3 Fd3 A3", "C3 Dd3 G3 Ad3", "Dd3 Fd3 Ad3 C4",
    "Dd3 G3 Ad3 Cd4", "Dd3 G3 Ad3 D4", "Dd3 Fd3 Ad3 Cd4", "Dd3 G3 Ad3 Cd4 F4", "Dd3 Gd3 Ad3",
    // F
    "F3 A3 C4", "F3 Gd3 C4", "F3 A3 Cd4", "D3 F3 Gd3 B3", "D3 F3 A3 C4", "F3 Gd3 C4 D4",
    "F3 A3 C4 Dd4", "F3 A3 C4 E4", "F3 Gd3 C4 Dd4", "F3 A3 C4 Dd4 G4", "F3 Ad3 C4",
    // G
    "G3 B3 D4", "G3 Ad3 D4", "G3 B3 Dd4", "E3 G3 Ad3 Cd4", "E3 G3 B3 D4", "G3 Ad3 D4 E4",
    "G3 B3 D4 F4", "G3 B3 D4 Fd4", "G3 Ad3 D4 F4", "G3 B3 D4 F4 A4", "G3 C4 D4",
    // G b
    "Fd3 Ad3 Cd4", "Fd3 A3 Cd4", "D3 Fd3 Ad3", "C3 Dd3 Fd3 A3", "Dd3 Fd3 Ad3 Cd4", "Fd3 A3 Cd4 Dd4",
    "Fd3 Ad3 Cd4 E4", "Fd3 Ad3 Cd4 F4", "Fd3 A3 Cd4 E4", "Fd3 Ad3 Cd4 E4 Gd4", "Fd3 B3 Cd4",
};

// Columns follow the open notes given in buildInstruments, not rising pitch. The first cell {2, 1,
// 0, 0} gives G4+2 = A4, C4+1 = Cd4, then open E4 and A4, so two strings sound the same A4.
const signed char ukuleleChords[ChordCount][4] = {
    // A
    {2, 1, 0, 0}, {2, 0, 0, 0}, {2, 1, 1, 4}, {2, 3, 2, 3}, {2, 4, 2, 4}, {2, 4, 2, 3}, {0, 1, 0, 0}, {2, 4, 4, 4}, {2, 4, 3, 3}, {0, 1, 0, 2}, {2, 2, 0, 0},
    // A b
    {1, 3, 4, 3}, {1, 3, 4, 2}, {1, 0, 0, 3}, {1, 2, 1, 2}, {1, 3, 1, 3}, {1, 3, 1, 2}, {1, 3, 2, 3}, {1, 3, 3, 3}, {1, 3, 2, 2}, {3, 3, 2, 3}, {1, 3, 4, 4},
    // B
    {4, 3, 2, 2}, {4, 2, 2, 2}, {4, 3, 3, 2}, {1, 2, 1, 2}, {1, 3, 2, 2}, {1, 2, 2, 2}, {2, 3, 2, 2}, {4, 3, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 4}, {4, 4, 2, 2},
    // B b
    {3, 2, 1, 1}, {3, 1, 1, 1}, {3, 2, 2, 5}, {0, 1, 0, 1}, {0, 2, 1, 1}, {0, 1, 1, 1}, {1, 2, 1, 1}, {3, 2, 1, 0}, {1, 1, 1, 1}, {1, 2, 1, 3}, {3, 3, 1, 1},
    // C
    {0, 0, 0, 3}, {0, 3, 3, 3}, {1, 0, 0, 3}, {2, 3, 2, 3}, {0, 4, 5, 3}, {2, 3, 3, 3}, {0, 0, 0, 1}, {0, 0, 0, 2}, {3, 3, 3, 3}, {0, 2, 0, 1}, {0, 0, 1, 3},
    // D
    {2, 2, 2, 0}, {2, 2, 1, 0}, {3, 2, 2, 5}, {1, 2, 1, 2}, {2, 2, 2, 2}, {2, 2, 1, 2}, {2, 2, 2, 3}, {2, 2, 2, 4}, {2, 2, 1, 3}, {2, 4, 2, 3}, {2, 2, 3, 0},
    // D b
    {1, 1, 1, 4}, {1, 1, 0, 4}, {2, 1, 1, 4}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}, {1, 1, 0, 2}, {1, 3, 1, 2}, {1, 1, 2, 4},
    // E
    {4, 4, 4, 2}, {4, 4, 3, 2}, {1, 0, 0, 3}, {0, 1, 0, 1}, {4, 4, 4, 4}, {0, 1, 0, 2}, {1, 2, 0, 2}, {1, 3, 0, 2}, {0, 2, 0, 2}, {1, 2, 2, 2}, {2, 4, 5, 2},
    // E b
    {0, 3, 3, 1}, {3, 3, 2, 1}, {4, 3, 3, 2}, {2, 3, 2, 3}, {3, 3, 3, 3}, {3, 3, 2, 3}, {3, 3, 3, 4}, {3, 3, 3, 5}, {3, 3, 2, 4}, {0, 1, 1, 1}, {1, 3, 4, 1},
    // F
    {2, 0, 1, 0}, {1, 0, 1, 3}, {2, 1, 1, 4}, {1, 2, 1, 2}, {2, 2, 1, 3}, {1, 2, 1, 3}, {2, 3, 1, 3}, {2, 4, 1, 3}, {1, 3, 1, 3}, {2, 3, 3, 3}, {3, 0, 1, 3},
    // G
    {0, 2, 3, 2}, {0, 2, 3, 1}, {4, 3, 3, 2}, {0, 1, 0, 1}, {0, 2, 0, 2}, {0, 2, 0, 1}, {0, 2, 1, 2}, {0, 2, 2, 2}, {0, 2, 1, 1}, {2, 2, 1, 2}, {0, 2, 3, 3},
    // G b
    {3, 1, 2, 1}, {2, 1, 2, 4}, {3, 2, 2, 5}, {2, 3, 2, 3}, {3, 3, 2, 4}, {2, 3, 2, 4}, {3, 4, 2, 4}, {3, 5, 2, 4}, {2, 4, 2, 4}, {1, 1, 0, 1}, {4, 1, 2, 4},
};

// An x drops a string without shifting the others. B major, {x, 1, 2, 2}, leaves G3 silent and
// gives D4+1 = Dd4, A4+2 = B4 and E5+2 = Fd5.
const signed char mandolinChords[ChordCount][4] = {
    // A
    {2, 2, 4, 0}, {2, 2, 3, 0}, {2, 3, 4, 1}, {2, 1, 3, 2}, {2, 4, 4, 0}, {2, 4, 3, 0}, {2, 2, 4, 3}, {2, 2, 4, 4}, {2, 2, 3, 3}, {4, 2, 4, 3}, {2, 0, 0, 0},
    // A b
    {1, 1, 3, 4}, {1, 1, 2, 4}, {1, 2, 3, 0}, {1, 0, 2, 1}, {1, 1, 3, 1}, {1, 1, 2, 1}, {1, 1, 3, 2}, {0, 1, 3, 4}, {1, 1, 2, 2}, {3, 1, 3, 2}, {1, 1, 4, 4},
    // B
    {x, 1, 2, 2}, {4, 0, 2, 2}, {0, 1, 2, 3}, {1, 0, 2, 1}, {1, 1, 2, 2}, {1, 0, 2, 2}, {2, 1, 2, 2}, {3, 1, 2, 2}, {2, 0, 2, 2}, {6, 4, 6, 5}, {4, 4, 2, 0},
    // B b
    {3, 0, 1, 1}, {3, 3, 4, x}, {3, 0, 1, 2}, {3, 2, 4, 3}, {0, 0, 1, 1}, {3, 3, 4, 3}, {1, 0, 1, 1}, {2, 0, 1, 1}, {3, 3, 4, 4}, {3, 0, 3, 4}, {3, 1, 1, 1},
    // C
    {0, 2, 3, 3}, {0, 1, 3, 3}, {1, 2, 3, 0}, {2, 1, 3, 2}, {2, 2, 3, 3}, {2, 1, 3, 3}, {3, 2, 3, 3}, {4, 2, 3, 3}, {3, 1, 3, 3}, {0, 0, 1, 0}, {0, 3, 3, 3},
    // D
    {2, 0, 0, 2}, {2, 0, 0, 1}, {3, 0, 1, 2}, {1, 0, 2, 1}, {2, 0, 2, 2}, {2, 0, 2, 1}, {2, 0, 3, 2}, {2, 0, 4, 2}, {2, 0, 3, 1}, {2, 2, 3, 2}, {0, 0, 0, 3},
    // D b
    {1, 3, 4, 4}, {1, 2, 4, 0}, {2, 3, 4, x}, {3, 2, 4, 3}, {3, 3, 4, 4}, {3, 2, 4, 4}, {4, 3, 4, 4}, {5, 3, 4, 4}, {4, 2, 4, 4}, {1, 1, 2, 1}, {1, 4, 4, 4},
    // E
    {1, 2, 2, 0}, {0, 2, 2, 0}, {1, 2, 3, 0}, {3, 2, 4, 3}, {4, 2, 4, 4}, {4, 2, 4, 3}, {1, 0, 2, 0}, {1, 1, 2, 0}, {0, 0, 2, 0}, {4, 4, 5, 4}, {4, 2, 0, 0},
    // E b
    {0, 1, 1, 3}, {3, 1, 1, 2}, {0, 1, 2, 3}, {2, 1, 3, 2}, {3, 1, 3, 3}, {3, 1, 3, 2}, {3, 1, 4, 3}, {x, 0, 6, 3}, {x, 1, 4, 2}, {0, 1, 4, 1}, {1, 1, 1, 4},
    // F
    {2, 3, 3, 1}, {1, 3, 3, 1}, {2, 3, 4, x}, {1, 0, 2, 1}, {2, 0, 3, 1}, {1, 0, 3, 1}, {2, 1, 3, 1}, {2, 3, 3, 0}, {1, 1, 3, 1}, {0, 1, 0, 1}, {3, 3, 3, 1},
    // G
    {0, 0, 2, 3}, {0, 0, 1, 3}, {0, 1, 2, 3}, {3, 2, 4, 3}, {0, 0, 2, 0}, {0, 0, 1, 0}, {0, 0, 2, 1}, {0, 0, 2, 2}, {0, 0, 1, 1}, {0, 3, 2, 5}, {0, 0, 3, 3},
    // G b
    {3, 4, 4, 2}, {2, 4, 4, 2}, {3, 0, 1, 2}, {2, 1, 3, 2}, {6, 4, 6, 6}, {6, 4, 6, 5}, {3, 4, 4, 0}, {3, 3, 4, 2}, {2, 4, 4, 0}, {1, 2, 1, 2}, {4, 4, 4, 2},
};

// The first column is the short string and holds only 0 or x in this table: it is either left
// ringing on G4 or silent, and no shape frets it. The remaining four columns run from D3 up to D4.
const signed char banjoChords[ChordCount][5] = {
    // A
    {x, 2, 2, 2, 2}, {x, 2, 2, 1, 2}, {x, 3, 2, 2, 3}, {x, 4, 2, 1, 1}, {x, 2, 2, 2, 4}, {x, 2, 2, 1, 4},
    {0, 5, 2, 2, 2}, {x, 2, 1, 2, 2}, {0, 2, 2, 1, 2}, {x, 5, 4, 2, 2}, {x, 2, 2, 3, 2},
    // A b
    {x, 1, 1, 1, 1}, {x, 1, 1, 0, 1}, {x, 2, 1, 1, 2}, {x, 0, 1, 0, 3}, {x, 3, 1, 1, 1}, {x, 1, 1, 0, 3},
    {x, 1, 1, 1, 4}, {0, 6, 5, 4, 5}, {x, 6, 4, 4, 4}, {x, 4, 3, 1, 1}, {x, 1, 1, 2, 1},
    // B
    {x, 4, 4, 4, 4}, {x, 4, 4, 0, 0}, {0, 1, 0, 0, 1}, {x, 3, 1, 0, 0}, {x, 4, 1, 0, 1}, {x, 0, 1, 0, 4},
    {x, 4, 2, 0, 1}, {x, 4, 3, 0, 1}, {x, 0, 2, 0, 4}, {x, 1, 2, 2, 4}, {x, 4, 4, 5, 4},
    // B b
    {x, 3, 3, 3, 3}, {x, 3, 3, 2, 3}, {x, 4, 3, 3, 4}, {0, 2, 3, 2, 5}, {0, 3, 3, 3, 5}, {0, 3, 3, 2, 5},
    {x, 3, 3, 3, 6}, {x, 3, 2, 3, 3}, {x, 8, 6, 6, 6}, {x, 0, 1, 1, 3}, {x, 3, 3, 4, 3},
    // C
    {0, 2, 0, 1, 2}, {0, 1, 0, 1, 1}, {x, 2, 1, 1, 2}, {x, 1, 2, 1, 4}, {0, 2, 2, 1, 2}, {0, 1, 2, 1, 1},
    {x, 2, 3, 1, 2}, {0, 2, 5, 0, 5}, {x, 1, 3, 1, 1}, {x, 2, 3, 1, 0}, {x, 5, 5, 6, 5},
    // D
    {x, 0, 2, 3, 4}, {x, 0, 2, 3, 3}, {x, 4, 3, 3, 4}, {x, 0, 4, 6, 6}, {x, 0, 2, 0, 4}, {x, 0, 2, 0, 3},
    {x, 0, 2, 1, 4}, {x, 0, 2, 2, 4}, {x, 3, 2, 1, 0}, {x, 0, 5, 5, 4}, {0, 5, 2, 3, 0},
    // D b
    {x, 3, 1, 2, 3}, {x, 2, 1, 2, 2}, {x, 3, 2, 2, 3}, {0, 2, 3, 2, 5}, {x, x, 6, 6, 8}, {x, 2, 3, 2, 2},
    {x, 3, 6, 0, 6}, {x, x, 1, 1, 3}, {x, 2, 4, 2, 2}, {x, 3, 4, 2, 1}, {x, 4, 1, 2, 4},
    // E
    {x, 2, 1, 0, 2}, {0, 2, 0, 0, 2}, {x, 2, 1, 1, 2}, {0, 2, 3, 2, 5}, {x, 2, 1, 2, 2}, {0, 5, 4, 2, 2},
    {x, 2, 1, 0, 0}, {x, 2, 1, 0, 1}, {0, 2, 0, 0, 0}, {x, 2, 1, 3, 4}, {x, 2, 2, 0, 2},
    // E b
    {0, 5, 3, 4, 5}, {x, 1, 3, 4, 4}, {x, 1, 0, 0, 1}, {x, 1, 2, 1, 4}, {x, 1, 0, 1, 1}, {x, 1, 3, 1, 4},
    {0, 1, 3, 2, x}, {0, 0, 3, 4, 5}, {x, 4, 3, 2, 1}, {x, 1, 0, 2, 3}, {x, 6, 3, 4, 6},
    // F
    {x, 3, 2, 1, 3}, {x, 3, 1, 1, 3}, {x, 3, 2, 2, 3}, {x, 3, 1, 0, 0}, {x, 3, 2, 1, 0}, {x, 3, 1, 1, 0},
    {x, 3, 2, 1, 1}, {x, 3, 2, 1, 2}, {x, 3, 1, 1, 1}, {x, 3, 2, 4, 5}, {x, 3, 3, 1, 3},
    // G
    {0, 0, 0, 0, 0}, {0, 5, 3, 3, 5}, {0, 1, 0, 0, 1}, {0, 5, 3, 2, 2}, {0, 2, 0, 0, 0}, {0, 2, 3, 3, 5},
    {x, 3, 0, 0, 3}, {0, 4, 0, 0, 0}, {0, 5, 3, 6, 0}, {0, 3, 2, 0, 0}, {x, 0, 0, 1, 0},
    // G b
    {x, 4, 3, 2, 4}, {x, 4, 2, 2, 4}, {x, 0, 3, 3, 4}, {x, 4, 2, 1, 1}, {x, 4, 3, 2, 1}, {x, 1, 2, 2, 4},
    {x, 4, 3, 2, 2}, {x, 4, 3, 2, 3}, {x, 4, 2, 2, 2}, {x, 4, 3, 5, 6}, {x, 4, 4, 2, 4},
};

// The first cell {0, 4, 2, 2} gives E1, A1+4 = Cd2, D2+2 = E2 and G2+2 = A2. The same four open
// notes serve bass2Chords, so only the fret numbers tell the two tables apart.
const signed char bassChords[ChordCount][4] = {
    // A
    {0, 4, 2, 2}, {0, 3, 2, 2}, {1, 4, 3, 2}, {2, 3, 1, 2}, {0, 4, 4, 2}, {0, 3, 4, 2}, {3, 4, 2, 2}, {4, 4, 2, 2}, {3, 3, 2, 2}, {5, 4, 5, 4}, {0, 0, 0, 2},
    // A b
    {4, 3, 1, 1}, {4, 2, 1, 1}, {0, 3, 2, 1}, {1, 2, 0, 1}, {1, 3, 1, 1}, {1, 2, 1, 1}, {2, 3, 1, 1}, {4, 3, 1, 0}, {2, 2, 1, 1}, {4, 3, 4, 3}, {4, 4, 1, 1},
    // B
    {2, 2, 1, x}, {2, 2, 0, 4}, {3, 2, 1, 0}, {1, 2, 0, 1}, {2, 2, 1, 1}, {2, 2, 0, 1}, {2, 2, 1, 2}, {2, 2, 1, 3}, {2, 2, 0, 2}, {7, 6, 7, 6}, {0, 2, 4, 4},
    // B b
    {1, 1, 0, 3}, {x, 4, 3, 3}, {2, 1, 0, 3}, {3, 4, 2, 3}, {1, 1, 0, 0}, {3, 4, 3, 3}, {1, 1, 0, 1}, {1, 1, 0, 2}, {4, 4, 3, 3}, {6, 5, 6, 5}, {1, 1, 1, 3},
    // C
    {3, 3, 2, 0}, {3, 3, 1, 0}, {0, 3, 2, 1}, {2, 3, 1, 2}, {3, 3, 2, 2}, {3, 3, 1, 2}, {3, 3, 2, 3}, {3, 3, 2, 4}, {3, 3, 1, 3}, {0, 1, 0, 0}, {3, 3, 3, 0},
    // D
    {2, 0, 0, 2}, {1, 0, 0, 2}, {2, 1, 0, 3}, {1, 2, 0, 1}, {2, 2, 0, 2}, {1, 2, 0, 2}, {2, 3, 0, 2}, {2, 4, 0, 2}, {1, 3, 0, 2}, {2, 3, 2, 2}, {3, 0, 0, 0},
    // D b
    {4, 4, 3, 1}, {0, 4, 2, 1}, {x, 4, 3, 2}, {3, 4, 2, 3}, {4, 4, 3, 3}, {4, 4, 2, 3}, {4, 4, 3, 4}, {4, 4, 3, 5}, {4, 4, 2, 4}, {1, 2, 1, 1}, {4, 4, 4, 1},
    // E
    {0, 2, 2, 1}, {0, 2, 2, 0}, {0, 3, 2, 1}, {3, 4, 2, 3}, {4, 4, 2, 4}, {3, 4, 2, 4}, {0, 2, 0, 1}, {0, 2, 1, 1}, {0, 2, 0, 0}, {4, 5, 4, 4}, {0, 0, 2, 4},
    // E b
    {3, 1, 1, 0}, {2, 1, 1, 3}, {3, 2, 1, 0}, {2, 3, 1, 2}, {3, 3, 1, 3}, {2, 3, 1, 3}, {3, 4, 1, 3}, {3, 6, 0, x}, {2, 4, 1, x}, {1, 4, 1, 0}, {4, 1, 1, 1},
    // F
    {1, 3, 3, 2}, {1, 3, 3, 1}, {x, 4, 3, 2}, {1, 2, 0, 1}, {1, 3, 0, 2}, {1, 3, 0, 1}, {1, 3, 1, 2}, {0, 3, 3, 2}, {1, 3, 1, 1}, {1, 0, 1, 0}, {1, 3, 3, 3},
    // G
    {3, 2, 0, 0}, {3, 1, 0, 0}, {3, 2, 1, 0}, {3, 4, 2, 3}, {0, 2, 0, 0}, {0, 1, 0, 0}, {1, 2, 0, 0}, {2, 2, 0, 0}, {1, 1, 0, 0}, {3, 0, 3, 4}, {3, 3, 0, 0},
    // G b
    {2, 4, 4, 3}, {2, 4, 4, 2}, {2, 1, 0, 3}, {2, 3, 1, 2}, {6, 6, 4, 6}, {5, 6, 4, 6}, {0, 4, 4, 3}, {2, 4, 3, 3}, {0, 4, 4, 2}, {2, 1, 2, 1}, {2, 4, 4, 4},
};

// Apart from x and open strings, the lowest fret used is 5. Keep it so: the standard view starts
// this instrument's grid at fret 5, and a value from 1 to 4 would put its dot left of the grid.
// The 9 chords of A b and F reach fret 13, which is why buildInstruments passes 13 as the highest
// fret.
const signed char bass2Chords[ChordCount][4] = {
    // A
    {9, 7, 7, 6}, {8, 7, 7, 9}, {9, 8, 7, 6}, {8, 9, 7, 8}, {9, 9, 7, 9}, {8, 9, 7, 9}, {9, 10, 7, 9}, {5, 7, 6, 6}, {8, 10, 7, 9}, {7, 0, 5, 6}, {10, 7, 7, 7},
    // A b
    {8, 6, 6, 8}, {7, 6, 6, 8}, {8, 7, 6, 9}, {7, 8, 6, 7}, {8, 8, 6, 8}, {7, 8, 6, 8}, {11, 11, 10, 11}, {8, 6, 6, 0}, {x, 11, 9, 11}, {x, 13, 10, 11}, {9, 6, 6, 6},
    // B
    {7, 9, 9, 8}, {7, 9, 9, 7}, {7, 10, 9, 8}, {7, 8, 6, 7}, {7, 9, 6, 8}, {x, 9, 6, 7}, {7, 9, 7, 8}, {7, 9, 8, 8}, {7, 9, 7, 7}, {7, 6, 7, 6}, {7, 9, 9, 9},
    // B b
    {6, 8, 0, 7}, {6, 8, 8, 6}, {10, 9, 8, 7}, {9, 10, 8, 9}, {10, 10, 8, 10}, {9, 10, 8, 10}, {6, 8, 6, 7}, {6, 8, 7, 7}, {6, 8, 6, 6}, {6, 5, 6, 5}, {6, 8, 8, 8},
    // C
    {8, 7, 10, 0}, {8, 10, 10, 8}, {8, 7, 6, 9}, {8, 9, 7, 8}, {8, 10, 7, 9}, {x, 10, 7, 8}, {8, 7, 8, 0}, {8, 10, 9, 9}, {8, 10, 8, 8}, {8, 7, 8, 7}, {8, 10, 10, 10},
    // D
    {10, 9, 7, 7}, {10, 8, 7, 7}, {6, 9, 8, 7}, {7, 8, 6, 7}, {7, 9, 7, 7}, {7, 8, 7, 7}, {8, 9, 7, 7}, {9, 9, 7, 7}, {8, 8, 7, 7}, {10, 9, 10, 9}, {10, 10, 7, 7},
    // D b
    {9, 8, 6, 6}, {9, 7, 6, 6}, {9, 8, 7, 6}, {9, 10, 8, 9}, {6, 8, 6, 6}, {6, 7, 6, 6}, {7, 8, 6, 6}, {8, 8, 6, 6}, {7, 7, 6, 6}, {9, 8, 9, 8}, {9, 9, 6, 6},
    // E
    {7, 7, 6, 9}, {7, 7, 9, 0}, {8, 7, 6, 9}, {9, 10, 8, 9}, {7, 7, 6, 6}, {9, 10, 9, 9}, {7, 7, 6, 7}, {7, 7, 6, 8}, {10, 10, 9, 9}, {0, 9, 6, 7}, {7, 7, 7, 9},
    // E b
    {6, 6, 8, 0}, {6, 9, 8, 8}, {7, 10, 9, 8}, {8, 9, 7, 8}, {8, 10, 8, 8}, {8, 9, 8, 8}, {9, 10, 8, 8}, {10, 10, 8, 8}, {9, 9, 8, 8}, {11, 8, 11, 0}, {6, 6, 6, 8},
    // F
    {8, 8, 7, 10}, {8, 8, 6, x}, {9, 8, 7, 6}, {7, 8, 6, 7}, {8, 8, 7, 7}, {8, 8, 6, 7}, {8, 8, 7, 8}, {8, 8, 7, 9}, {11, 11, 10, 10}, {13, 12, 13, 12}, {8, 8, 8, 10},
    // G
    {7, 10, 9, 7}, {10, 10, 8, 7}, {7, 10, 9, 8}, {9, 10, 8, 9}, {10, 10, 9, 9}, {6, 7, 0, 0}, {10, 8, 9, 0}, {10, 10, 9, 11}, {10, 10, 8, 10}, {x, 12, 9, 10}, {8, 10, 0, 0},
    // G b
    {9, 9, 8, 6}, {9, 9, 7, 6}, {10, 9, 8, 7}, {8, 9, 7, 8}, {9, 9, 8, 8}, {9, 9, 7, 8}, {9, 9, 8, 9}, {9, 9, 8, 10}, {9, 9, 7, 9}, {x, 11, 8, 9}, {9, 9, 9, 6},
};

// Both E4 strings have their own column, so their values may differ: A major, {5, 0, 4}, gives A4,
// E4 and Cd5. The highest value is 9, equal to the limit passed in buildInstruments.
const signed char balalaikaChords[ChordCount][3] = {
    // A
    {5, 0, 4}, {5, 0, 3}, {1, 1, 4}, {8, 5, 6}, {0, 2, 4}, {2, 0, 3}, {3, 0, 4}, {0, 4, 4}, {0, 3, 3}, {3, 7, 4}, {5, 5, 5},
    // A b
    {4, 4, 3}, {4, 4, 2}, {0, 0, 3}, {7, 4, 5}, {1, 1, 3}, {1, 4, 2}, {2, 4, 3}, {3, 4, 3}, {4, 2, 2}, {6, 8, 9}, {4, 4, 4},
    // B
    {7, 7, 6}, {2, 2, 5}, {3, 3, 6}, {1, 4, 5}, {4, 4, 6}, {4, 7, 5}, {5, 7, 6}, {6, 6, 6}, {2, 5, 5}, {5, 9, 6}, {0, 2, 2},
    // B b
    {6, 6, 5}, {1, 1, 4}, {2, 2, 5}, {6, 9, 7}, {3, 3, 5}, {1, 3, 4}, {4, 4, 5}, {5, 5, 5}, {1, 4, 4}, {4, 8, 5}, {6, 6, 6},
    // C
    {3, 0, 3}, {3, 3, 6}, {0, 4, 3}, {2, 5, 6}, {0, 0, 0}, {3, 5, 6}, {0, 3, 1}, {0, 3, 2}, {3, 6, 6}, {0, 6, 5}, {1, 3, 3},
    // D
    {2, 5, 5}, {1, 1, 0}, {2, 2, 1}, {1, 4, 2}, {5, 2, 2}, {1, 5, 2}, {2, 5, 3}, {2, 2, 4}, {1, 1, 3}, {0, 2, 3}, {3, 5, 5},
    // D b
    {1, 4, 4}, {4, 0, 4}, {1, 1, 0}, {0, 3, 1}, {1, 4, 1}, {0, 4, 1}, {1, 4, 2}, {1, 1, 3}, {0, 7, 4}, {1, 4, 2}, {2, 4, 4},
    // E
    {4, 0, 2}, {3, 0, 2}, {0, 4, 3}, {0, 3, 1}, {0, 4, 4}, {3, 0, 4}, {0, 4, 5}, {4, 0, 6}, {0, 3, 5}, {4, 2, 5}, {0, 5, 2},
    // E b
    {3, 3, 1}, {2, 2, 1}, {3, 3, 2}, {2, 5, 3}, {3, 6, 3}, {2, 6, 3}, {3, 6, 4}, {3, 3, 5}, {2, 2, 4}, {1, 3, 4}, {4, 6, 6},
    // F
    {1, 5, 3}, {1, 4, 3}, {5, 5, 4}, {1, 4, 2}, {5, 5, 5}, {1, 4, 5}, {5, 5, 6}, {0, 1, 0}, {4, 4, 6}, {5, 3, 6}, {1, 1, 1},
    // G
    {3, 3, 2}, {3, 3, 1}, {7, 7, 6}, {6, 3, 4}, {0, 3, 2}, {3, 0, 1}, {1, 3, 2}, {3, 2, 2}, {3, 1, 1}, {5, 7, 8}, {3, 3, 3},
    // G b
    {2, 2, 1}, {2, 2, 0}, {6, 6, 5}, {2, 5, 3}, {6, 6, 6}, {2, 5, 6}, {2, 0, 1}, {1, 2, 1}, {0, 5, 4}, {0, 4, 1}, {2, 2, 2},
};

// Widens one table to the int vectors that ChordInstrument stores, taking the string count from
// the array type. A table with too many rows does not compile, but one with too few does: the
// language fills the missing rows with zeros, which would read as all strings open. After editing
// a table, count its rows: twelve roots of eleven types make 132.
template <int Strings>
QVector<QVector<int>> fretTable(const signed char (&cells)[ChordCount][Strings])
{
    QVector<QVector<int>> table;
    table.reserve(ChordCount);
    for (const auto& cell : cells)
        table.append(QVector<int>(std::begin(cell), std::end(cell)));
    return table;
}

// Turns a space-separated list into MIDI notes in the order written, which for open strings is
// also the column order of the fret table. A name that noteNumber cannot read stays in the result
// as -1 instead of being dropped, so the following strings keep their positions.
QVector<int> notes(const char* names)
{
    QVector<int> result;
    const QStringList parts = QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        result.append(noteNumber(part));
    return result;
}

// Both ends are included: "C3" to "B4" yields 48 to 71, the 24 keys of the piano.
QVector<int> noteRange(const char* lowest, const char* highest)
{
    QVector<int> result;
    for (int note = noteNumber(QLatin1String(lowest)); note <= noteNumber(QLatin1String(highest)); ++note)
        result.append(note);
    return result;
}

// Expands each list of pressed notes into one flag per key, in the order of the given keys. The
// result has the same shape as a fret table, so the sample functions need no separate case for the
// piano.
QVector<QVector<int>> pianoTable(const QVector<int>& keys)
{
    QVector<QVector<int>> table;
    table.reserve(ChordCount);
    for (const char* pressed : pianoChords) {
        // Every key starts silent at -1; pressed ones are then set to 0, which
        // stringSampleFileName reads as the open note itself, without any offset.
        QVector<int> flags(keys.size(), -1);
        for (int note : notes(pressed)) {
            const int key = keys.indexOf(note);
            // A note outside the keyboard, or a misspelled one, gives -1 from indexOf. Debug
            // builds stop here; where the assertion is compiled out, the test below skips the
            // note, since writing to flags[-1] would fall outside the vector.
            Q_ASSERT(key >= 0);
            if (key >= 0)
                flags[key] = 0;
        }
        table.append(flags);
    }
    return table;
}

// The first two words have different uses: name selects the instrument and its pictures, while
// sampleWord goes into the sample file names. They differ only for "bass2", and both are plain
// strings, so the compiler does not notice when they are swapped.
ChordInstrument makeInstrument(const char* name, const char* sampleWord, const QVector<int>& openNotes,
                               int highestFret, bool hasPictures, const QVector<QVector<int>>& chords)
{
    ChordInstrument instrument;
    instrument.name = QLatin1String(name);
    instrument.sampleWord = QLatin1String(sampleWord);
    instrument.openNotes = openNotes;
    instrument.highestFret = highestFret;
    instrument.hasPictures = hasPictures;
    instrument.chords = chords;
    return instrument;
}

// Ties each table to its tuning and limits. The open notes must be listed in the table's column
// order, and the highest fret must be no lower than the largest value in the table, because
// stringSampleFileName returns an empty name for anything above it and that string would fall
// silent.
QVector<ChordInstrument> buildInstruments()
{
    // The same key list supplies the open notes and the flag positions, so flag k and open note k
    // refer to the same key.
    const QVector<int> pianoKeys = noteRange("C3", "B4");
    return {
        makeInstrument("guitar", "guitar", notes("E2 A2 D3 G3 B3 E4"), 8, true, fretTable(guitarChords)),
        makeInstrument("piano", "piano", pianoKeys, 0, true, pianoTable(pianoKeys)),
        makeInstrument("ukulele", "ukulele", notes("G4 C4 E4 A4"), 8, true, fretTable(ukuleleChords)),
        makeInstrument("mandolin", "mandolin", notes("G3 D4 A4 E5"), 8, true, fretTable(mandolinChords)),
        makeInstrument("banjo", "banjo", notes("G4 D3 G3 B3 D4"), 11, true, fretTable(banjoChords)),
        // The open-position bass page has no photographs; the second bass page plays the same
        // "bass" samples under its own picture name.
        makeInstrument("bass", "bass", notes("E1 A1 D2 G2"), 8, false, fretTable(bassChords)),
        makeInstrument("bass2", "bass", notes("E1 A1 D2 G2"), 13, true, fretTable(bass2Chords)),
        makeInstrument("balalaika", "balalaika", notes("E4 E4 A4"), 9, true, fretTable(balalaikaChords)),
    };
}

// Indexed by pitch class, with C at 0. A trailing "d" marks a sharp, so "Cd" is C sharp. noteName
// writes these texts and noteNumber looks them up, which keeps the two inverse to each other; an
// altered entry would also change the sample names and the parsing of pianoChords.
const char* const SharpNoteNames[12] = {"C", "Cd", "D", "Dd", "E", "F", "Fd", "G", "Gd", "A", "Ad", "B"};

// The piano's photograph and its two keyboard pictures share one key code and differ only in
// prefix and suffix.
QString keyCodePictureName(const char* prefix, const QVector<int>& flags, const char* suffix)
{
    return QLatin1String(prefix) + pianoKeyCode(flags) + QLatin1String(suffix);
}

}  // namespace

// The list is built on the first call, and the language lets only one thread do it while others
// wait. It is const and lives until the program ends, so references to it and pointers into it
// stay valid after the call.
const QVector<ChordInstrument>& chordInstruments()
{
    static const QVector<ChordInstrument> instruments = buildInstruments();
    return instruments;
}

// Compares the whole name, with case, against the instrument's name and not its sample word, so
// "bass" and "bass2" are found as separate entries. An unknown name gives a null pointer, which
// callers have to test for. The pointer refers to the shared list and must not be deleted.
const ChordInstrument* chordInstrument(const QString& name)
{
    for (const ChordInstrument& instrument : chordInstruments()) {
        if (instrument.name == name)
            return &instrument;
    }
    return nullptr;
}

// Octaves change at C and note 60 is C4: 60 / 12 - 1 is 4, with pitch class 0.
QString noteName(int midiNote)
{
    // Integer division rounds toward zero, so negative notes are shifted by 11 first to round
    // down. For -1 this gives octave -2 and pitch class 11, "B-2"; without the shift the pitch
    // class would be -1, outside the name array.
    const int octave = (midiNote >= 0 ? midiNote / 12 : (midiNote - 11) / 12) - 1;
    const int pitchClass = midiNote - (octave + 1) * 12;
    return QLatin1String(SharpNoteNames[pitchClass]) + QString::number(octave);
}

// Reverses noteName for notes from 0 up and answers -1 for everything it cannot read. Flats and
// the "#" sign are not accepted; a sharp has to be written with "d".
int noteNumber(const QString& name)
{
    // Static, so the expression is compiled once and not for each note of the tables. It is wider
    // than the spelling in use, since it lets "Ed" and "Bd" through; the search in the name array
    // below rejects those.
    static const QRegularExpression pattern(QStringLiteral("^([A-G]d?)(-?[0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return -1;
    const QString letter = match.captured(1);
    int pitchClass = -1;
    for (int k = 0; k < 12; ++k) {
        if (letter == QLatin1String(SharpNoteNames[k]))
            pitchClass = k;
    }
    if (pitchClass < 0)  // "Ed" and "Bd" are not spelled
        return -1;
    // For "Cd4" this is (4 + 1) * 12 + 1 = 61, and "C-1" is 0, the lowest note returned.
    const int note = (match.captured(2).toInt() + 1) * 12 + pitchClass;
    // Octaves below -1 give negative numbers, which are all folded into -1 so that callers have a
    // single failure value to test.
    return note >= 0 ? note : -1;
}

// Equal temperament counted from A4, note 69, which gets the concert pitch itself. Twelve notes
// down halve the frequency: note 57 at 440 gives 220. The divisor has to stay 12.0, because an
// integer division would drop the steps within an octave.
double noteFrequency(int midiNote, double concertPitch)
{
    return concertPitch * std::pow(2.0, (midiNote - 69) / 12.0);
}

// With "guitar", note 61 and concert pitch 440 the name is "guitar_440_Cd4.mp3". The concert pitch
// is an int here, unlike in noteFrequency, so the name contains no decimal point.
QString sampleFileName(const QString& sampleWord, int midiNote, int concertPitch)
{
    return sampleWord + QLatin1Char('_') + QString::number(concertPitch) + QLatin1Char('_') + noteName(midiNote)
           + QLatin1String(".mp3");
}

// Joins tuning and fingering: on the guitar, string 1 with value 2 is A2+2, so at 440 the name is
// "guitar_440_B2.mp3". Strings count from 0 in column order.
QString stringSampleFileName(const ChordInstrument& instrument, int string, int value, int concertPitch)
{
    // An empty name stands for silence, and this one test covers unplayed strings, frets beyond
    // the instrument's range and string numbers it does not have. It must come before the lookup
    // in openNotes, which requires a valid index.
    if (string < 0 || string >= instrument.stringCount() || value < 0 || value > instrument.highestFret)
        return QString();
    return sampleFileName(instrument.sampleWord, instrument.openNotes.at(string) + value, concertPitch);
}

// Silent strings keep their place as empty entries, so name i belongs to string i. Callers must
// skip the empty names rather than treat them as files. The length follows values, and values
// beyond the instrument's last string also give empty names.
QStringList chordSampleFileNames(const ChordInstrument& instrument, const QVector<int>& values, int concertPitch)
{
    QStringList names;
    names.reserve(values.size());
    for (int string = 0; string < values.size(); ++string)
        names.append(stringSampleFileName(instrument, string, values.at(string), concertPitch));
    return names;
}

// Lists the notes an instrument can sound on its strings, whether or not a chord uses them, each
// once and from low to high.
QVector<int> reachableNotes(const ChordInstrument& instrument)
{
    // Neighbouring strings overlap, as fret 5 of the guitar's E2 string is the open A2. The set
    // removes such repeats and keeps the order: the guitar's 6 * 9 = 54 positions come down to the
    // 33 notes 40 to 72.
    std::set<int> reached;
    for (int openNote : instrument.openNotes) {
        for (int value = 0; value <= instrument.highestFret; ++value)
            reached.insert(openNote + value);
    }
    return QVector<int>(reached.begin(), reached.end());
}

// Gives the full list of sample files an instrument may ask for at one concert pitch. The two
// basses share sample word and tuning, so the list for "bass" is contained in the longer one for
// "bass2".
QStringList reachableSampleFileNames(const ChordInstrument& instrument, int concertPitch)
{
    QStringList names;
    for (int note : reachableNotes(instrument))
        names.append(sampleFileName(instrument.sampleWord, note, concertPitch));
    return names;
}

// Values are joined without a separator, in string order: {-1, 0, 3, 2, 2, 1} becomes "X03221" and
// {9, 10, 7, 9} becomes "91079". With two-digit frets the code cannot be split back into values,
// so use it for naming only.
QString chordValueCode(const QVector<int>& values)
{
    QString code;
    for (int value : values)
        code += value < 0 ? QStringLiteral("X") : QString::number(value);
    return code;
}

// Folds both octaves into one, so C3 and C4 set the same character and the octave of a key is
// lost. The chord "A3 Cd4 E4" has pitch classes 9, 1 and 4 and becomes "X0XX0XXXX0XX".
QString pianoKeyCode(const QVector<int>& flags)
{
    // Keys past the end of the vector count as not pressed, so a short or empty vector still
    // yields twelve characters. Only the value 0 means pressed.
    const auto pressed = [&flags](int key) { return key < flags.size() && flags.at(key) == 0; };
    QString code;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        code += pressed(pitchClass) || pressed(pitchClass + 12) ? QLatin1Char('0') : QLatin1Char('X');
    return code;
}

// A guitar A major, {0, 0, 2, 2, 2, 0}, gives "guitar_002220.jpg". The piano takes the
// twelve-character key code instead, since chordValueCode would write all 24 flags and tell the
// octaves apart.
QString chordPhotoFileName(const QString& instrumentName, const QVector<int>& values)
{
    if (instrumentName == QLatin1String("piano"))
        return keyCodePictureName("piano_", values, ".jpg");
    return instrumentName + QLatin1Char('_') + chordValueCode(values) + QLatin1String(".jpg");
}

// ChordStandardView loads this one for the piano; it expects the 24 key flags, not frets.
QString pianoStandardPictureFileName(const QVector<int>& flags)
{
    return keyCodePictureName("a_", flags, ".png");
}

// The counterpart for ChordTabView, which draws the key names over the picture itself.
QString pianoTabPictureFileName(const QVector<int>& flags)
{
    return keyCodePictureName("b_", flags, ".png");
}

// The photograph always comes first. Only the piano adds its two keyboard pictures, because the
// standard and tab views draw the string instruments with the painter and load no file for them.
QStringList chordPictureFileNames(const QString& instrumentName, const QVector<int>& values)
{
    QStringList names{chordPhotoFileName(instrumentName, values)};
    if (instrumentName == QLatin1String("piano"))
        names << pianoStandardPictureFileName(values) << pianoTabPictureFileName(values);
    return names;
}

// Collects the picture files the whole chord table refers to. An instrument without pictures gives
// an empty list, although chordPhotoFileName would still form names for it.
QStringList chordTablePictureFileNames(const ChordInstrument& instrument)
{
    QStringList names;
    if (!instrument.hasPictures)
        return names;
    for (const QVector<int>& values : instrument.chords)
        names += chordPictureFileNames(instrument.name, values);
    names.sort();
    // Different chords can share a shape and therefore a file: on the ukulele A dim and C dim are
    // both {2, 3, 2, 3}. The list can thus be shorter than the number of chords.
    names.removeDuplicates();
    return names;
}

}  // namespace QMMusic
