/*
 * Builds the sets of sample file names that the instrument tables call for, and offers the loading
 * and pitch arithmetic the tests need. Names go into sets, so a file wanted by several pages or
 * instruments counts once.
 */
#include "SoundTestSupport.h"

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/tuners/ConcertPitch.h>
#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/StaffLayout.h>
#include <QMMusic/tuners/TunerInstrument.h>

#include <cmath>

namespace SoundTest {

// A relative path, so the tests depend on the directory they run in.
const QString kResources = QStringLiteral("Resources/");
// About 0.251, so six such peaks at half volume add up to at most 0.754.
const double kNotePeakLimit = std::pow(10.0, -12.0 / 20);

double centsBetween(double measured, double expected)
{
    // Positive when the measured note is sharp: 441 Hz against 440 Hz is about 3.9 cents.
    return 1200 * std::log2(measured / expected);
}

double equalTempered(int concertPitch, int semitonesFromA4)
{
    // Nine semitones below A4 at 440 Hz gives 261.63 Hz.
    return concertPitch * std::pow(2.0, semitonesFromA4 / 12.0);
}

QSet<QString> chordPageNames()
{
    QSet<QString> names;
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        for (const QString& name : QMMusic::reachableSampleFileNames(instrument))
            names.insert(name);
    }
    return names;
}

QSet<QString> notesFinderNames()
{
    QSet<QString> names;
    for (const QMMusic::FinderInstrument& finder : QMMusic::finderInstruments()) {
        const QString word = finder.name.toLower();
        const int boardLow = QMMusic::noteNumber(finder.lowestNote);
        const int boardHigh = QMMusic::noteNumber(finder.highestNote);
        // One semitone beyond the staff's natural note, for the flat button; staffHigh does the
        // same for the sharp one.
        const int staffLow =
            QMMusic::noteNumber(QMMusic::staffPositionNote(QMMusic::lowestNamedStaffPosition(finder.staff))) - 1;
        const int staffHigh =
            QMMusic::noteNumber(QMMusic::staffPositionNote(QMMusic::highestNamedStaffPosition(finder.staff))) + 1;
        for (int note = std::min(boardLow, staffLow); note <= std::max(boardHigh, staffHigh); ++note)
            names.insert(QMMusic::sampleFileName(word, note));
    }
    return names;
}

QSet<QString> tunerNames()
{
    QSet<QString> names;
    for (const QMMusic::TunerInstrument& tuner : QMMusic::tunerInstruments()) {
        for (const QString& note : tuner.notes) {
            for (const QMMusic::ConcertPitch& pitch : QMMusic::concertPitches())
                names.insert(QStringLiteral("%1_%2_%3.mp3").arg(tuner.samplePrefix).arg(pitch.hertz).arg(note));
        }
    }
    return names;
}

DecodedAudio load(const QString& fileName)
{
    return DecodedAudio::fromFile(kResources + fileName);
}


}  // namespace SoundTest
