#pragma once

#include <QMMusic/chords/ChordInstrument.h>

#include <QStringList>
#include <QVector>

// What a chord's name promises, as semitones above its root. A voicing holds its third (the
// fourth for "sus4") and the tone that names its type, and nothing outside the chord; root and
// fifth may be left out, since a few strings often have no room for them.
namespace Voicings {

struct ChordTones
{
    int rootPitchClass = 0;  // C = 0
    QVector<int> required;
    QVector<int> allowed;
};

ChordTones chordTones(int chordIndex);
// Root text, a space and the type text: "A b m7"; major is the root alone.
QString chordName(int chordIndex);

// The MIDI notes the voicing sounds, in string order.
QVector<int> soundingNotes(const QMMusic::ChordInstrument& instrument, const QVector<int>& values);
bool keepsPromises(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& values);
// Empty when the voicing keeps every promise of its name; otherwise one text per fault.
QStringList harmonyFaults(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& values);
bool rootIsLowest(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& values);

}  // namespace Voicings
