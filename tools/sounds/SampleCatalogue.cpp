#include "SampleCatalogue.h"

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/tuners/ConcertPitch.h>
#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/tuners/TunerInstrument.h>

#include <QMap>

#include <algorithm>

namespace SampleCatalogue {

namespace {

using Catalogue = QMap<QString, SampleRequest>;

void addNote(Catalogue& catalogue, const QString& word, int note, int concertPitch = QMMusic::DefaultConcertPitch)
{
    const QString name = QMMusic::sampleFileName(word, note, concertPitch);
    catalogue.insert(name, {name, word, note, concertPitch});
}

void addRange(Catalogue& catalogue, const QString& word, int lowest, int highest)
{
    for (int note = lowest; note <= highest; ++note)
        addNote(catalogue, word, note);
}

// Each chord page plays every note its strings reach within its fret rule.
void addChordPages(Catalogue& catalogue)
{
    for (const QMMusic::ChordInstrument& instrument : QMMusic::chordInstruments()) {
        for (const int note : QMMusic::reachableNotes(instrument))
            addNote(catalogue, instrument.sampleWord, note);
    }
}

// A board names every semitone of its range; a staff names its natural notes, and the flat
// and sharp buttons respell each of them one semitone down or up.
void addNotesFinders(Catalogue& catalogue)
{
    for (const QMMusic::FinderInstrument& finder : QMMusic::finderInstruments()) {
        const QString word = finder.name.toLower();
        addRange(catalogue, word, QMMusic::noteNumber(finder.lowestNote),
                 QMMusic::noteNumber(finder.highestNote));
        const QString highestStaffNote = QMMusic::staffPositionNote(QMMusic::highestNamedStaffPosition(finder.staff));
        const QString lowestStaffNote = QMMusic::staffPositionNote(QMMusic::lowestNamedStaffPosition(finder.staff));
        addRange(catalogue, word, QMMusic::noteNumber(lowestStaffNote) - 1,
                 QMMusic::noteNumber(highestStaffNote) + 1);
    }
}

void addTuners(Catalogue& catalogue)
{
    for (const QMMusic::TunerInstrument& tuner : QMMusic::tunerInstruments()) {
        for (const QString& note : tuner.notes) {
            for (const QMMusic::ConcertPitch& pitch : QMMusic::concertPitches())
                addNote(catalogue, tuner.samplePrefix, QMMusic::noteNumber(note), pitch.hertz);
        }
    }
}

void addMetronome(Catalogue& catalogue)
{
    for (const char* word : {"tick", "bell"}) {
        const QString name = QLatin1String(word) + QStringLiteral(".wav");
        catalogue.insert(name, {name, QLatin1String(word), -1, QMMusic::DefaultConcertPitch});
    }
}

}  // namespace

QVector<SampleRequest> allSamples()
{
    Catalogue catalogue;
    addChordPages(catalogue);
    addNotesFinders(catalogue);
    addTuners(catalogue);
    addMetronome(catalogue);
    QVector<SampleRequest> samples;
    for (const SampleRequest& request : catalogue)
        samples.append(request);
    return samples;
}

}  // namespace SampleCatalogue
