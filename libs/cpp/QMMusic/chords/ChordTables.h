#pragma once

#include <QMMusic/chords/ChordInstrument.h>

#include <QString>
#include <QStringList>
#include <QVector>

// The one source of chord data: the chord pages read it, and so do the generators that make
// the samples and chord pictures, so names can never drift apart. QtCore only.
namespace QMMusic {

// Chord index = root index * ChordTypeCount + type index. Roots: "A", "A b", "B", "B b", "C",
// "D", "D b", "E", "E b", "F", "G", "G b"; types: major, "m", "aug", "dim", "6", "m6", "7",
// "maj7", "m7", "9", "sus4".
constexpr int RootCount = 12;
constexpr int ChordTypeCount = 11;
constexpr int ChordCount = RootCount * ChordTypeCount;

constexpr int DefaultConcertPitch = 440;

// Folder of the chord pictures below the library resource prefix (":/" + prefix + folder + name).
constexpr const char* ChordPicturesFolder = "_resources/imgs/Chords/";

// The eight instruments: "guitar", "piano", "ukulele", "mandolin", "banjo", "bass", "bass2",
// "balalaika", in this order.
const QVector<ChordInstrument>& chordInstruments();
// Null for a name that is not one of the eight.
const ChordInstrument* chordInstrument(const QString& name);

// Notes in sample-file form: sharps only, "d" for the sharp, the octave rising between B and C
// (60 is "C4", 61 "Cd4", 59 "B3").
QString noteName(int midiNote);
// The MIDI note of a name such as "Cd4"; -1 when the text is not a note name.
int noteNumber(const QString& name);
// Equal temperament with A4 (69) at the concert pitch.
double noteFrequency(int midiNote, double concertPitch = DefaultConcertPitch);

// word + "_" + pitch + "_" + note + ".mp3", e.g. "guitar_440_Cd4.mp3".
QString sampleFileName(const QString& sampleWord, int midiNote, int concertPitch = DefaultConcertPitch);
// The sample a string plays at a value, or an empty text when the value sounds nothing.
QString stringSampleFileName(const ChordInstrument& instrument, int string, int value,
                             int concertPitch = DefaultConcertPitch);
// One entry per string, in string order; empty entries for silent strings.
QStringList chordSampleFileNames(const ChordInstrument& instrument, const QVector<int>& values,
                                 int concertPitch = DefaultConcertPitch);
// Every note the instrument's strings reach with values 0..highestFret, lowest first, once each.
QVector<int> reachableNotes(const ChordInstrument& instrument);
QStringList reachableSampleFileNames(const ChordInstrument& instrument, int concertPitch = DefaultConcertPitch);

// Values in order, each in decimal, a negative one as "X", no separator: "X03221".
QString chordValueCode(const QVector<int>& values);
// 12 characters for C .. B: "0" where the pitch class is pressed in either octave of the
// 24 piano flags, "X" elsewhere. Flags missing from a short vector count as not pressed.
QString pianoKeyCode(const QVector<int>& flags);

// Picture file names (without folder) of a chord. Photograph: instrument + "_" + value code
// + ".jpg", for the piano "piano_" + key code + ".jpg"; the piano's keyboard pictures of the
// standard and tablature views are "a_" and "b_" + key code + ".png".
QString chordPhotoFileName(const QString& instrumentName, const QVector<int>& values);
QString pianoStandardPictureFileName(const QVector<int>& flags);
QString pianoTabPictureFileName(const QVector<int>& flags);
// The photograph, and for the piano also its "a_" and "b_" pictures.
QStringList chordPictureFileNames(const QString& instrumentName, const QVector<int>& values);
// Every picture the resources hold for the instrument's 132 chords, sorted, once each;
// empty for an instrument without pictures.
QStringList chordTablePictureFileNames(const ChordInstrument& instrument);

}  // namespace QMMusic
