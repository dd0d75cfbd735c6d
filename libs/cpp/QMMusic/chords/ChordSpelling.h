#pragma once

#include <QString>

namespace QMMusic {

// How a chord name spells its tones, for naming the keys a chord presses.
//
// The root is spelled as the name writes it ("C #7" has the root C sharp, "D b7" D flat), and
// every other tone from the root by its interval: the third two letters up, the fifth four, the
// sixth five, the seventh six, the ninth one, the fourth three, with as many sharps or flats as
// the tone needs. So C sharp seventh reads C# E# G# B and D flat seventh Db F Ab Cb, although
// both press the same keys; a diminished chord's seventh is the diminished one (C dim: Bbb).
class ChordSpelling
{
public:
    // A name as the chord chooser writes it: a root ("C", "C #", "D b") followed directly by a
    // type text ("", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4").
    explicit ChordSpelling(const QString& chordName);

    // False for a text that is not a chord name; such a chord spells no tone.
    bool isValid() const { return m_type >= 0; }

    // The name of a pitch class (0 = C .. 11 = B) as the chord spells it: "E", "C#", "Bb",
    // "E#", "Bbb". Empty when the pitch class is not a tone of the chord.
    QString toneName(int pitchClass) const;

    // The name of a pitch class as the chord spells it, or, for a key outside the chord, as the
    // sample files do: the letter, with a sharp for a black key.
    QString keyName(int pitchClass) const;

private:
    int m_rootLetter = 0;      // 0 = C .. 6 = B
    int m_rootAccidental = 0;  // sharps, negative for flats
    int m_type = -1;           // index into the type texts above
};

}  // namespace QMMusic
