#pragma once

#include <QMMusic/chords/ChordInstrument.h>

#include <QVector>

// Whether a hand can hold a shape: its held frets lie within four adjacent frets (open strings
// cost nothing) and take at most four fingers, a barre across the lowest held fret counting as
// one. Strings are neighbours in value order on every page, re-entrant ones included.
namespace Voicings {

constexpr int WidestSpan = 3;  // highest minus lowest held fret within four adjacent frets
// The balalaika's short neck lets a hand span five adjacent frets; its shapes stretch that far
// only where nothing within four frets keeps the chord's promises.
constexpr int WidestShortNeckSpan = 4;
constexpr int Fingers = 4;

// Highest minus lowest held fret; 0 with fewer than two held strings.
int fretSpan(const QVector<int>& values);
// One finger per held string, except that one barre may hold every string at the lowest held
// fret within a run of neighbours that are all held there or higher (an open or silent string
// under the barre would sound the barre's fret).
int fingersNeeded(const QVector<int>& values);
bool isFingerable(const QVector<int>& values, int widestSpan = WidestSpan);
// Silent strings between sounding ones: a strum would sound them unless a finger damps each.
int dampedStrings(const QVector<int>& values);

// The widest spans the search tries on the page, narrowest first.
QVector<int> spansToTry(const QMMusic::ChordInstrument& instrument);
// The widest span any shape of the page may take: four adjacent frets, five on the balalaika.
int widestSpanOn(const QMMusic::ChordInstrument& instrument);

// The values each string of a page may take in a voicing: a held fret within the reach of the
// page's samples, open, or silent. A page whose table sounds every string keeps it that way,
// the banjo's short string stays open or silent, and the second bass holds no fret below the
// fifth, where its diagram starts.
QVector<QVector<int>> stringChoices(const QMMusic::ChordInstrument& instrument);

}  // namespace Voicings
