/*
 * Reads a chord name once into a root letter, a root sign and an index into a table of chord
 * types, then answers pitch-class queries from those three numbers. Each tone is stored as
 * semitones plus letter steps, so the interval fixes the letter and the sign makes up the
 * difference. The type index stays -1 unless the whole name matches, and toneName tests that
 * before it uses the index.
 */
#include <QMMusic/chords/ChordSpelling.h>

#include <QVector>

#include <cstdlib>

namespace QMMusic {

namespace {

const char Letters[] = "CDEFGAB";
const int LetterPitch[7] = {0, 2, 4, 5, 7, 9, 11};

struct Tone
{
    int semitones;    // above the root
    int letterSteps;  // letters above the root's
};

struct ChordType
{
    const char* text;
    QVector<Tone> tones;
};

const QVector<ChordType>& chordTypes()
{
    static const QVector<ChordType> types = {
        {"", {{0, 0}, {4, 2}, {7, 4}}},
        {"m", {{0, 0}, {3, 2}, {7, 4}}},
        {"aug", {{0, 0}, {4, 2}, {8, 4}}},
        {"dim", {{0, 0}, {3, 2}, {6, 4}, {9, 6}}},  // with the diminished seventh
        {"6", {{0, 0}, {4, 2}, {7, 4}, {9, 5}}},
        {"m6", {{0, 0}, {3, 2}, {7, 4}, {9, 5}}},
        {"7", {{0, 0}, {4, 2}, {7, 4}, {10, 6}}},
        {"maj7", {{0, 0}, {4, 2}, {7, 4}, {11, 6}}},
        {"m7", {{0, 0}, {3, 2}, {7, 4}, {10, 6}}},
        {"9", {{0, 0}, {4, 2}, {7, 4}, {10, 6}, {2, 1}}},
        {"sus4", {{0, 0}, {5, 3}, {7, 4}}},
    };
    return types;
}

// The % operator keeps the sign of the dividend, so adding the modulus is what brings a negative
// value into range: wrap(-1, 12) gives 11.
int wrap(int value, int modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

QString noteText(int letter, int accidental)
{
    return QString(QLatin1Char(Letters[letter]))
           + QString(std::abs(accidental), QLatin1Char(accidental > 0 ? '#' : 'b'));
}

}  // namespace

ChordSpelling::ChordSpelling(const QString& chordName)
{
    if (chordName.isEmpty())
        return;
    const int letter = QByteArray(Letters).indexOf(chordName.at(0).toLatin1());
    if (letter < 0)
        return;
    QStringRef type = chordName.midRef(1);
    int accidental = 0;
    if (type.startsWith(QLatin1String(" #")))
        accidental = 1;
    else if (type.startsWith(QLatin1String(" b")))
        accidental = -1;
    if (accidental != 0)
        type = type.mid(2);
    // The rest must equal a type text exactly, so table order does not matter and "maj7" cannot be
    // taken for "m". The members are set only on a match.
    for (int index = 0; index < chordTypes().size(); ++index) {
        if (type == QLatin1String(chordTypes().at(index).text)) {
            m_rootLetter = letter;
            m_rootAccidental = accidental;
            m_type = index;
            return;
        }
    }
}

QString ChordSpelling::toneName(int pitchClass) const
{
    if (!isValid())
        return QString();
    const int rootPitch = LetterPitch[m_rootLetter] + m_rootAccidental;
    for (const Tone& tone : chordTypes().at(m_type).tones) {
        if (wrap(rootPitch + tone.semitones, 12) != wrap(pitchClass, 12))
            continue;
        // For C dim and pitch class 9, six steps above C give B, whose natural is 11; wrap(0 + 9 -
        // 11 + 6, 12) - 6 is -2, written "Bbb".
        const int letter = (m_rootLetter + tone.letterSteps) % 7;
        // The sign that takes the letter's natural to the tone, the shorter way round.
        const int accidental = wrap(rootPitch + tone.semitones - LetterPitch[letter] + 6, 12) - 6;
        return noteText(letter, accidental);
    }
    return QString();
}

QString ChordSpelling::keyName(int pitchClass) const
{
    const QString name = toneName(pitchClass);
    if (!name.isEmpty())
        return name;
    const int pitch = wrap(pitchClass, 12);
    // Going down from B stops at the nearest natural at or below the pitch, so 10 becomes "A#".
    for (int letter = 6; letter >= 0; --letter) {
        if (LetterPitch[letter] <= pitch)
            return noteText(letter, pitch - LetterPitch[letter]);
    }
    return QString();
}

}  // namespace QMMusic
