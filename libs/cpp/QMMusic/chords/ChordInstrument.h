#pragma once

#include <QString>
#include <QVector>

namespace QMMusic {

// One instrument of the chord pages: the strings (or piano keys) its chord values refer to,
// which values sound, the words in its file names and its 132 chords.
//
// A chord value per string: -1 the string is not played, 0 the open string, n the fret held.
// A value v in 0..highestFret sounds the note v semitones above the string's open note; any
// other value sounds nothing. The piano is the same with 24 "strings", its keys C3 to B4, each
// with the single value 0 (pressed); -1 leaves the key silent.
struct ChordInstrument
{
    QString name;              // in picture names, object names: "guitar", "bass2", ...
    QString sampleWord;        // in sample file names; "bass" for the "bass2" page
    QVector<int> openNotes;    // MIDI note of each string from the bass side (C4 = 60)
    int highestFret = 0;       // highest value that still gives a sample
    bool hasPictures = false;  // the resources hold chord pictures for this name
    QVector<QVector<int>> chords;  // 132 value vectors, by chord index

    int stringCount() const { return openNotes.size(); }
    bool isPiano() const { return name == QLatin1String("piano"); }
};

}  // namespace QMMusic
