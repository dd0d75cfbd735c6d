/*
 * Builds an instrument's sample paths once, in note order, and turns a chord's values into paths
 * by position in that list.
 */
#include <QMMusic/chords/InstrumentSamplePaths.h>

#include <QMMusic/chords/ChordTables.h>

namespace QMMusic {

InstrumentSamplePaths::InstrumentSamplePaths(const QString& samplesFolder, const QString& instrumentName)
{
    const ChordInstrument* instrument = chordInstrument(instrumentName);
    Q_ASSERT(instrument);
    // Q_ASSERT does nothing in builds with QT_NO_DEBUG, so this return keeps a null pointer from
    // being copied.
    if (!instrument)
        return;
    m_instrument = *instrument;
    const QVector<int> notes = reachableNotes(m_instrument);
    m_lowestNote = notes.isEmpty() ? 0 : notes.first();
    for (int note : notes)
        m_notePaths.append(samplesFolder + sampleFileName(m_instrument.sampleWord, note));
}

QStringList InstrumentSamplePaths::chordPaths(const QVector<int>& values) const
{
    QStringList paths;
    paths.reserve(values.size());
    for (int string = 0; string < values.size(); ++string) {
        const int value = values.at(string);
        const bool sounds = string < m_instrument.stringCount() && value >= 0 && value <= m_instrument.highestFret;
        // The position counts from the lowest note, so the notes must ascend without gaps: with
        // lowest note 40, an open string at 45 and fret 2 give 45 + 2 - 40 = 7.
        paths.append(sounds ? m_notePaths.at(m_instrument.openNotes.at(string) + value - m_lowestNote) : QString());
    }
    return paths;
}

}  // namespace QMMusic
