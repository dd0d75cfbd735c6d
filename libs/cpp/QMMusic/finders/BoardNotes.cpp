/*
 * Turns MIDI note numbers into note texts and back, respells those texts for picture and sample
 * names, and puts notes in the orders the callers ask for. A number is split into pitch class and
 * octave, and displayNoteName joins the two into a display text. The text functions then pick that
 * text apart by character position: letter at 0, octave at 1. This fits one-digit octaves only, so
 * 0 to 9 is the range in which the spellings agree. Apart from constant tables nothing is kept
 * between calls.
 */
#include <QMMusic/finders/BoardNotes.h>

#include <QRegularExpression>

#include <algorithm>

namespace QMMusic {

namespace {

constexpr int NotesPerOctave = 12;
constexpr int PianoLowestNote = 21;  // A0

// Pitch classes from C: the letter and whether the key is a sharp.
const char PitchLetters[] = "CCDDEFFGGAAB";
// Indexed by pitch class like PitchLetters, so the two tables must keep the same order: class 6
// gives 'F' and true, which is F sharp.
const bool PitchIsSharp[] = {false, true, false, true, false, false, true, false, true, false, true, false};

int pitchClassOf(int midiNote)
{
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again: -1 gives -1, then 11. The result stays within 0 to 11 and can index the tables.
    return ((midiNote % NotesPerOctave) + NotesPerOctave) % NotesPerOctave;
}

int octaveOf(int midiNote)
{
    // Taking the pitch class off first makes the division exact, so notes below 0 do not round
    // toward zero. For 61 this is (61 - 1) / 12 - 1 = 4.
    return (midiNote - pitchClassOf(midiNote)) / NotesPerOctave - 1;
}

bool isSharp(int midiNote)
{
    return PitchIsSharp[pitchClassOf(midiNote)];
}

QChar letterOf(int midiNote)
{
    return QLatin1Char(PitchLetters[pitchClassOf(midiNote)]);
}

// Characters 0 and 1 of a note, empty where the text is shorter.
QString letterPart(const QString& note)
{
    return note.mid(0, 1);
}

QString octavePart(const QString& note)
{
    return note.mid(1, 1);
}

QString shiftedOctave(const QString& octave, int by)
{
    // toInt gives 0 for a text that is no number, so an empty octave moved up becomes "1".
    return QString::number(octave.toInt() + by);
}

void appendLetterNotes(QStringList& names, const QVector<int>& notes, QChar letter, bool sharps)
{
    QVector<int> rising = notes;
    // Sorts a copy, so the caller's order does not matter and each letter's octaves rise. A note
    // given twice is named twice.
    std::sort(rising.begin(), rising.end());
    for (int note : rising) {
        if (letterOf(note) == letter && isSharp(note) == sharps)
            names.append(displayNoteName(note));
    }
}

}  // namespace

QString displayNoteName(int midiNote)
{
    QString name = letterOf(midiNote) + QString::number(octaveOf(midiNote));
    // The "#" goes behind the octave, so the first two characters are always the natural note for
    // octaves 0 to 9: 66 gives "F4#". notePairOf and sampleFormOf rely on this.
    if (isSharp(midiNote))
        name += QLatin1Char('#');
    return name;
}

int displayNoteNumber(const QString& display)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-G])([0-9])(#?)$"));
    const QRegularExpressionMatch match = pattern.match(display);
    if (!match.hasMatch())
        return -1;
    const QChar letter = match.captured(1).at(0);
    const bool sharp = !match.captured(3).isEmpty();
    // B and E have no sharp in this spelling. Without the check "B4#" would be read as 72, which
    // displayNoteName spells "C5".
    if (sharp && (letter == QLatin1Char('B') || letter == QLatin1Char('E')))
        return -1;
    static const int naturalPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
    const int index = QStringLiteral("ABCDEFG").indexOf(letter);
    const int pitchClass = naturalPitch[std::max(index, 0)] + (sharp ? 1 : 0);
    // The inverse of octaveOf: "F4#" gives (4 + 1) * 12 + 5 + 1 = 66.
    return (match.captured(2).toInt() + 1) * NotesPerOctave + pitchClass;
}

NotePair notePairOf(const QString& display)
{
    NotePair pair;
    // "F4#" becomes "F4" with 1. The accidental is never -1 here, because the display form has no
    // flats.
    pair.note = display.left(2);
    pair.accidental = display.endsWith(QLatin1Char('#')) ? 1 : 0;
    return pair;
}

QString sampleFormOf(const QString& display)
{
    const QString sharp = display.endsWith(QLatin1Char('#')) ? QStringLiteral("d") : QString();
    // The sharp moves from the end to between letter and octave: "F4#" becomes "Fd4".
    return letterPart(display) + sharp + octavePart(display);
}

QString respelledSampleForm(const QString& note, int accidental)
{
    const QString letter = letterPart(note);
    const QString octave = octavePart(note);
    // The switch below reads the first character, so an empty letter has to leave here.
    if (accidental == 0 || letter.isEmpty())
        return letter + octave;
    const bool flat = accidental < 0;
    switch (letter.at(0).unicode()) {
        case 'A':
            return (flat ? QStringLiteral("Gd") : QStringLiteral("Ad")) + octave;
        case 'B':
            // Octaves change between B and C, so B4 sharp must become "C5". C4 flat goes the other
            // way and becomes "B3".
            return flat ? QStringLiteral("Ad") + octave : QStringLiteral("C") + shiftedOctave(octave, 1);
        case 'C':
            return flat ? QStringLiteral("B") + shiftedOctave(octave, -1) : QStringLiteral("Cd") + octave;
        case 'D':
            return (flat ? QStringLiteral("Cd") : QStringLiteral("Dd")) + octave;
        case 'E':
            // E sharp and F lie in the same octave, so only the letter changes.
            return (flat ? QStringLiteral("Dd") : QStringLiteral("F")) + octave;
        case 'F':
            return (flat ? QStringLiteral("E") : QStringLiteral("Fd")) + octave;
        case 'G':
            return (flat ? QStringLiteral("Fd") : QStringLiteral("Gd")) + octave;
        default:
            // Letters outside A to G, lower case included, come back without their accidental.
            return letter + octave;
    }
}

QString boardSamplePath(const QString& resources, const QString& instrument, const QString& display)
{
    return resources + instrument.toLower() + QStringLiteral("_440_") + sampleFormOf(display) + QStringLiteral(".mp3");
}

int pianoKeyNumber(const QString& note, int accidental)
{
    const QString letter = letterPart(note);
    const int octave = octavePart(note).toInt();
    static const QString letters = QStringLiteral("ABCDEFG");
    // Key numbers of A1, B1, C1 and so on to G1. A and B are the largest because the octave digit
    // changes at C, not at A.
    static const int offsets[] = {13, 15, 4, 6, 8, 9, 11};
    const int index = letter.isEmpty() ? -1 : letters.indexOf(letter);
    // C4 is 4 + 12 * 3 = 40, and C4 flat is 39, the key of B3. With an unknown letter the
    // accidental is ignored and only the octave counts.
    const int key =
        index < 0 ? NotesPerOctave * (octave - 1) : offsets[index] + accidental + NotesPerOctave * (octave - 1);
    return std::max(key, 1);
}

QString pianoKeyNote(int key)
{
    if (key < 1 || key > PianoKeyCount)
        return QString();
    // Key 40 is MIDI note 21 + 40 - 1 = 60, which is "C4".
    return displayNoteName(PianoLowestNote + key - 1);
}

QVector<int> noteRange(int lowest, int highest)
{
    QVector<int> notes;
    // A lowest note above the highest gives an empty list.
    for (int note = lowest; note <= highest; ++note)
        notes.append(note);
    return notes;
}

QStringList displayNames(const QVector<int>& notes)
{
    QStringList names;
    for (int note : notes)
        names.append(displayNoteName(note));
    return names;
}

QStringList sampleForms(const QVector<int>& notes)
{
    QStringList names;
    for (int note : notes)
        names.append(sampleFormOf(displayNoteName(note)));
    return names;
}

QStringList textSorted(QStringList names)
{
    names.sort(Qt::CaseSensitive);
    return names;
}

QStringList naturalsThenSharps(const QVector<int>& notes, const QString& naturalLetters, const QString& sharpLetters)
{
    QStringList names;
    // The letter strings also act as filters: a letter left out drops its notes, and a letter
    // given twice repeats them.
    for (QChar letter : naturalLetters)
        appendLetterNotes(names, notes, letter, false);
    for (QChar letter : sharpLetters)
        appendLetterNotes(names, notes, letter, true);
    return names;
}

QStringList letterByLetter(const QVector<int>& notes)
{
    QStringList names;
    // The notes 57 to 60 give "A3", "A3#", "B3", "C4".
    for (QChar letter : QStringLiteral("ABCDEFG")) {
        appendLetterNotes(names, notes, letter, false);
        appendLetterNotes(names, notes, letter, true);
    }
    return names;
}

QVector<int> naturalsFirst(const QVector<int>& notes)
{
    QVector<int> ordered = notes;
    // Being sharp weighs more than pitch, so 60, 61, 62 become 60, 62, 61.
    std::stable_sort(ordered.begin(), ordered.end(), [](int a, int b) {
        if (isSharp(a) != isSharp(b))
            return !isSharp(a);
        return a < b;
    });
    return ordered;
}

}  // namespace QMMusic
