#pragma once

#include <QMMusic/chords/ChordInstrument.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace QMMusic {

// The full sample paths of one chord instrument, built once: for every note its strings reach,
// the samples folder followed by the sample file name. Chords then only pick ready strings.
class InstrumentSamplePaths
{
public:
    // instrumentName is one of the chord tables' instruments ("guitar", "bass2", ...).
    InstrumentSamplePaths(const QString& samplesFolder, const QString& instrumentName);

    const ChordInstrument& instrument() const { return m_instrument; }
    // Every reachable note's path, lowest note first.
    const QStringList& notePaths() const { return m_notePaths; }
    // One path per value in string order; an empty text where the value sounds nothing
    // (not played, above the instrument's reach, or beyond its strings).
    QStringList chordPaths(const QVector<int>& values) const;

private:
    ChordInstrument m_instrument;
    int m_lowestNote = 0;
    QStringList m_notePaths;
};

}  // namespace QMMusic
