#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// How the fingerboards and the keyboard spell notes. Plain text work (QtCore only), shared with
// the picture generator.
//
// Three spellings travel between a board and the staff it talks to:
// - display form: letter, octave digit, "#" for a sharp, never a flat ("C4", "F4#");
// - note pair: letter and octave digit ("F4") with an accidental, -1 flat, 0 natural, 1 sharp;
// - sample form: letter, "d" for a sharp, octave digit ("Fd4"), as in picture and sample names.
namespace QMMusic {

struct NotePair
{
    QString note;
    int accidental = 0;
};

// MIDI note numbers (60 is C4) to and from the display form; -1 for a text that is no note.
QString displayNoteName(int midiNote);
int displayNoteNumber(const QString& display);

// The first two characters and 1 when the text ends with "#". Short texts give short notes.
NotePair notePairOf(const QString& display);
// Letter, "d" for a sharp, octave digit.
QString sampleFormOf(const QString& display);

// The note a pair names, spelled with sharps the way the highlight pictures are named: flats
// become the sharp below, B sharp and E sharp become C and F, C flat and F flat become B and E.
// Only the accidental's sign counts; an octave that is not a number counts as 0 where the
// octave changes. Text shorter than two characters reads as empty letter or octave.
QString respelledSampleForm(const QString& note, int accidental);

// resources + instrument in lower case + "_440_" + sample form + ".mp3".
QString boardSamplePath(const QString& resources, const QString& instrument, const QString& display);

// Piano keys are numbered from 1 (A0) to 88 (C8). The key of a pair counts the accidental on the
// letter's own key, so a flat C is the B below and a sharp B the C above. Keys below 1 become
// 1; there is no upper limit (C8 sharp is 89, a key no picture shows).
int pianoKeyNumber(const QString& note, int accidental);
// The display form of a key from 1 to 88; an empty text for any other number.
QString pianoKeyNote(int key);
constexpr int PianoKeyCount = 88;

// Every semitone from lowest to highest, both included.
QVector<int> noteRange(int lowest, int highest);
// Display forms in the given order.
QStringList displayNames(const QVector<int>& notes);
// Sample forms in the given order.
QStringList sampleForms(const QVector<int>& notes);
// Sorted character by character ("A3", "A4", "A5", "Ad3").
QStringList textSorted(QStringList names);
// The notes in display form: first the naturals, letter by letter in the order of
// naturalLetters (each letter's octaves rising), then the sharps, letter by letter in the order
// of sharpLetters ("CDEFGAB" and "GACDF" give C, D, E, F, G, A, B, then G#, A#, C#, D#, F#).
QStringList naturalsThenSharps(const QVector<int>& notes, const QString& naturalLetters, const QString& sharpLetters);
// The notes in display form letter by letter from A to G, each letter's naturals rising, then
// its sharps rising.
QStringList letterByLetter(const QVector<int>& notes);
// Naturals rising, then sharps rising.
QVector<int> naturalsFirst(const QVector<int>& notes);

}  // namespace QMMusic
