#include "ChordTones.h"

#include <QMMusic/chords/ChordTables.h>

#include <algorithm>

namespace Voicings {

namespace {

const int RootPitchClasses[QMMusic::RootCount] = {9, 8, 11, 10, 0, 2, 1, 4, 3, 5, 7, 6};
const char* const RootTexts[QMMusic::RootCount] = {"A",   "A b", "B",   "B b", "C", "D",
                                                   "D b", "E",   "E b", "F",   "G", "G b"};
const char* const TypeTexts[QMMusic::ChordTypeCount] = {"",  "m",    "aug", "dim", "6",   "m6",
                                                        "7", "maj7", "m7",  "9",   "sus4"};

struct TypeTones
{
    QVector<int> required;
    QVector<int> allowed;
};

// Types in chord-index order. "dim" is the diminished seventh chord, so its sixth may sound.
const TypeTones Types[QMMusic::ChordTypeCount] = {
    {{4}, {0, 4, 7}},         {{3}, {0, 3, 7}},
    {{4, 8}, {0, 4, 8}},      {{3, 6}, {0, 3, 6, 9}},
    {{4, 9}, {0, 4, 7, 9}},   {{3, 9}, {0, 3, 7, 9}},
    {{4, 10}, {0, 4, 7, 10}}, {{4, 11}, {0, 4, 7, 11}},
    {{3, 10}, {0, 3, 7, 10}}, {{2, 4, 10}, {0, 2, 4, 7, 10}},
    {{5}, {0, 5, 7}},
};

int pitchClass(int note)
{
    return (note % 12 + 12) % 12;
}

}  // namespace

ChordTones chordTones(int chordIndex)
{
    const TypeTones& type = Types[chordIndex % QMMusic::ChordTypeCount];
    return {RootPitchClasses[chordIndex / QMMusic::ChordTypeCount], type.required, type.allowed};
}

QString chordName(int chordIndex)
{
    const QString root = QLatin1String(RootTexts[chordIndex / QMMusic::ChordTypeCount]);
    const QString type = QLatin1String(TypeTexts[chordIndex % QMMusic::ChordTypeCount]);
    return type.isEmpty() ? root : root + QLatin1Char(' ') + type;
}

QVector<int> soundingNotes(const QMMusic::ChordInstrument& instrument, const QVector<int>& values)
{
    QVector<int> notes;
    for (int string = 0; string < values.size() && string < instrument.stringCount(); ++string) {
        if (values.at(string) >= 0)
            notes.append(instrument.openNotes.at(string) + values.at(string));
    }
    return notes;
}

bool keepsPromises(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& values)
{
    const ChordTones tones = chordTones(chordIndex);
    int held = 0;  // bit n: the tone n semitones above the root sounds
    for (int string = 0; string < values.size() && string < instrument.stringCount(); ++string) {
        if (values.at(string) >= 0)
            held |= 1 << pitchClass(instrument.openNotes.at(string) + values.at(string) - tones.rootPitchClass);
    }
    int required = 0;
    int allowed = 0;
    for (int interval : tones.required)
        required |= 1 << interval;
    for (int interval : tones.allowed)
        allowed |= 1 << interval;
    return (held & required) == required && (held & ~allowed) == 0;
}

QStringList harmonyFaults(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& values)
{
    const ChordTones tones = chordTones(chordIndex);
    QVector<int> held;
    QStringList faults;
    for (int note : soundingNotes(instrument, values)) {
        const int interval = pitchClass(note - tones.rootPitchClass);
        held.append(interval);
        if (!tones.allowed.contains(interval))
            faults << QStringLiteral("%1 is outside the chord").arg(QMMusic::noteName(note));
    }
    for (int interval : tones.required) {
        if (!held.contains(interval))
            faults << QStringLiteral("no tone %1 semitones above the root").arg(interval);
    }
    return faults;
}

bool rootIsLowest(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& values)
{
    const QVector<int> notes = soundingNotes(instrument, values);
    return !notes.isEmpty()
           && pitchClass(*std::min_element(notes.cbegin(), notes.cend())) == chordTones(chordIndex).rootPitchClass;
}

}  // namespace Voicings
