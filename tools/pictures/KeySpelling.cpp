#include "KeySpelling.h"

#include <QMMusic/chords/ChordInstrument.h>
#include <QMMusic/chords/ChordTables.h>

#include <cstdlib>

namespace KeySpelling {

namespace {

const char Letters[] = "CDEFGAB";
const int LetterPitch[7] = {0, 2, 4, 5, 7, 9, 11};
// Of each natural tonic, its place on the circle of fifths (sharps positive, flats negative).
const int LetterFifths[7] = {0, 2, 4, -1, 1, 3, 5};

// Pitch class of each root of the chord index, in the index's root order.
const int RootPitch[QMMusic::RootCount] = {9, 8, 11, 10, 0, 2, 1, 4, 3, 5, 7, 6};

struct Tone
{
    int semitones;
    int letterSteps;
};

// The tones of each chord type, in the index's type order.
const QVector<Tone>& typeTones(int type)
{
    static const QVector<QVector<Tone>> tones = {
        {{0, 0}, {4, 2}, {7, 4}},                    // major
        {{0, 0}, {3, 2}, {7, 4}},                    // "m"
        {{0, 0}, {4, 2}, {8, 4}},                    // "aug"
        {{0, 0}, {3, 2}, {6, 4}, {9, 6}},            // "dim", with the diminished seventh
        {{0, 0}, {4, 2}, {7, 4}, {9, 5}},            // "6"
        {{0, 0}, {3, 2}, {7, 4}, {9, 5}},            // "m6"
        {{0, 0}, {4, 2}, {7, 4}, {10, 6}},           // "7"
        {{0, 0}, {4, 2}, {7, 4}, {11, 6}},           // "maj7"
        {{0, 0}, {3, 2}, {7, 4}, {10, 6}},           // "m7"
        {{0, 0}, {4, 2}, {7, 4}, {10, 6}, {2, 1}},   // "9"
        {{0, 0}, {5, 3}, {7, 4}},                    // "sus4"
    };
    return tones.at(type);
}

bool isMinorType(int type)
{
    return type == 1 || type == 3 || type == 5 || type == 8;
}

bool isBlack(int pitchClass)
{
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

int wrap(int value, int modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

// A note name as a letter (0 = C .. 6 = B) and a number of sharps (negative: flats).
struct Spelled
{
    int letter = 0;
    int accidental = 0;
};

// The two names of a black key.
Spelled sharpName(int pitchClass)
{
    for (int letter = 0; letter < 7; ++letter) {
        if (LetterPitch[letter] == pitchClass - 1)
            return {letter, 1};
    }
    return {};
}

Spelled flatName(int pitchClass)
{
    for (int letter = 0; letter < 7; ++letter) {
        if (LetterPitch[letter] == pitchClass + 1)
            return {letter, -1};
    }
    return {};
}

Spelled spellFrom(const Spelled& root, const Tone& tone)
{
    Spelled spelled;
    spelled.letter = (root.letter + tone.letterSteps) % 7;
    const int pitch = LetterPitch[root.letter] + root.accidental + tone.semitones;
    spelled.accidental = wrap(pitch - LetterPitch[spelled.letter] + 6, 12) - 6;
    return spelled;
}

QString nameOf(const Spelled& spelled)
{
    QString name(QLatin1Char(Letters[spelled.letter]));
    for (int i = 0; i < std::abs(spelled.accidental); ++i)
        name += spelled.accidental > 0 ? sharpSign() : flatSign();
    return name;
}

// Sharps or flats of the key the chord belongs to: the major key, or the minor key through its
// relative major (a minor third up).
int keySignatureSize(const Spelled& root, bool minor)
{
    const Spelled major = minor ? spellFrom(root, {3, 2}) : root;
    return std::abs(LetterFifths[major.letter] + 7 * major.accidental);
}

// Tones a reader stumbles over: a white key written with a sign, or a double sign.
int awkwardTones(const Spelled& root, int type)
{
    int count = 0;
    for (const Tone& tone : typeTones(type)) {
        const Spelled spelled = spellFrom(root, tone);
        const int pitch = wrap(LetterPitch[spelled.letter] + spelled.accidental, 12);
        if (std::abs(spelled.accidental) > 1 || (spelled.accidental != 0 && !isBlack(pitch)))
            ++count;
    }
    return count;
}

Spelled rootSpelling(int rootPitch, int type)
{
    for (int letter = 0; letter < 7; ++letter) {
        if (LetterPitch[letter] == rootPitch)
            return {letter, 0};
    }
    const Spelled sharp = sharpName(rootPitch);
    const Spelled flat = flatName(rootPitch);
    const bool minor = isMinorType(type);
    const int sharpKey = keySignatureSize(sharp, minor);
    const int flatKey = keySignatureSize(flat, minor);
    if (sharpKey != flatKey)
        return sharpKey < flatKey ? sharp : flat;
    return awkwardTones(flat, type) < awkwardTones(sharp, type) ? flat : sharp;
}

}  // namespace

// As the chord buttons write them ("F #", "D b"), and bold enough to read at the small size the
// views show the pictures at, where the thin music signs fade.
QString sharpSign()
{
    return QStringLiteral("#");
}

QString flatSign()
{
    return QStringLiteral("b");
}

QMap<int, QString> chordSpelling(int chordIndex, const QVector<int>& pitchClasses)
{
    const int type = chordIndex % QMMusic::ChordTypeCount;
    const int rootPitch = RootPitch[chordIndex / QMMusic::ChordTypeCount];
    const Spelled root = rootSpelling(rootPitch, type);
    QMap<int, QString> names;
    for (int pitchClass : pitchClasses) {
        for (const Tone& tone : typeTones(type)) {
            if (wrap(pitchClass - rootPitch, 12) == tone.semitones)
                names.insert(pitchClass, nameOf(spellFrom(root, tone)));
        }
    }
    return names;
}

QStringList pictureKeyNames(const QMMusic::ChordInstrument& piano, const QString& keyCode)
{
    int sharpVotes[12] = {};
    int flatVotes[12] = {};
    for (int index = 0; index < piano.chords.size(); ++index) {
        const QVector<int>& flags = piano.chords.at(index);
        if (QMMusic::pianoKeyCode(flags) != keyCode)
            continue;
        QVector<int> pitchClasses;
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
            if (keyCode.at(pitchClass) == QLatin1Char('0'))
                pitchClasses.append(pitchClass);
        }
        const QMap<int, QString> names = chordSpelling(index, pitchClasses);
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            if (!isBlack(it.key()) || it.value().size() != 2)
                continue;
            if (it.value().endsWith(sharpSign()))
                ++sharpVotes[it.key()];
            else
                ++flatVotes[it.key()];
        }
    }

    QStringList names;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        if (!isBlack(pitchClass)) {
            for (int letter = 0; letter < 7; ++letter) {
                if (LetterPitch[letter] == pitchClass)
                    names.append(QString(QLatin1Char(Letters[letter])));
            }
            continue;
        }
        names.append(nameOf(flatVotes[pitchClass] > sharpVotes[pitchClass] ? flatName(pitchClass)
                                                                           : sharpName(pitchClass)));
    }
    return names;
}

}  // namespace KeySpelling
