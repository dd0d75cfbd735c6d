#pragma once

#include <QMMusic/chords/ChordTables.h>

#include <QString>

// One file to make: its name, the instrument word that picks the voice, and its note.
struct SampleRequest
{
    QString fileName;
    QString word;
    int noteNumber = -1;  // MIDI key number; -1 for the metronome's sounds
    int concertPitch = QMMusic::DefaultConcertPitch;  // Hz of A4

    double frequency() const { return QMMusic::noteFrequency(noteNumber, concertPitch); }
};
