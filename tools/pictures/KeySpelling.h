#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace QMMusic {
struct ChordInstrument;
}

// Names of the keys written on the piano's keyboard pictures.
//
// A black key has two names (C sharp is D flat). One keyboard picture serves every chord of the
// table that presses the same pitch classes, so a black key is named the way most of those
// chords spell it:
//  1. Each chord names its root as a musician writes it. A white root is its letter. Of the two
//     names of a black root, the one whose key needs fewer sharps or flats (the major key for
//     chords with a major third or a fourth, the minor key for minor and diminished chords):
//     F sharp minor (three sharps) rather than G flat minor (nine flats), D flat major (five
//     flats) rather than C sharp major (seven sharps). Where both keys need six, the name that
//     spells no tone of the chord as E sharp, B sharp, C flat, F flat or with a double sign;
//     where that is even too, the sharp.
//  2. Every tone of the chord is spelled from that root by its interval: the third two letters
//     up, the fifth four, the sixth five, the seventh six, the ninth one, the fourth three.
//  3. Each black key of the picture takes the name that most of its chords give it; on an even
//     count, the sharp. White keys always show their letter.
namespace KeySpelling {

// The sharp and flat signs as written on the pictures: "#" and "b".
QString sharpSign();
QString flatSign();

// How one chord of the table spells its pitch classes (0 = C .. 11 = B): pitch class to a name
// such as "F#", "Bb", "E", "Bbb". Pitch classes that are not tones of the chord type are left out.
QMap<int, QString> chordSpelling(int chordIndex, const QVector<int>& pitchClasses);

// Twelve names, C to B, for the keyboard picture of a key code ("0" pressed, "X" not, C first),
// by the rule above over every piano chord with that code.
QStringList pictureKeyNames(const QMMusic::ChordInstrument& piano, const QString& keyCode);

}  // namespace KeySpelling
