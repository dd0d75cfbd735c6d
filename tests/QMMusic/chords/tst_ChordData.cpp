/*
 * Checks the built-in chord tables of the string instruments and the piano, together with the
 * rules that turn a fingering into note numbers, sample file names and picture file names. The
 * helpers at the top recompute the musical facts from tuning and interval tables of their own, so
 * an error in the library's data cannot confirm itself. A chord is a vector with one value per
 * string, where a negative value is silent, 0 is open and a higher value is a fret, and its place
 * in a table is root index times ChordTypeCount plus type index. The fault finders return an empty
 * string for a chord that passes, and unlistedFaults runs one of them over a whole table and
 * gathers the failures. The data slots supply rows to the test slot of the same name, and no slot
 * leaves state behind for another.
 */
#include <TestMain.h>

#include <QMMusic/chords/ChordTables.h>

#include <ChordCells.h>
#include <MendedChordCells.h>

#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>

using QMMusic::ChordInstrument;

namespace {

using TestSupport::cellValues;
using TestSupport::chordInstrumentNamed;

// "E2 - Cd4" -> {"guitar_440_E2.mp3", "", "guitar_440_Cd4.mp3"}, spelled out here on purpose
// rather than through the library's own naming.
QStringList sampleFiles(const char* word, const char* notes)
{
    // A dash becomes an empty entry instead of being dropped, so the list keeps one place per
    // string and can be compared position by position with what chordSampleFileNames returns. The
    // concert pitch is fixed at 440, which is what the library calls without a pitch argument are
    // expected to use.
    QStringList result;
    for (const QString& note : QString::fromLatin1(notes).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        result.append(note == QLatin1String("-") ? QString()
                                                 : QLatin1String(word) + QLatin1String("_440_") + note
                                                       + QLatin1String(".mp3"));
    }
    return result;
}

// A braced list cannot be streamed into a test row, and the row must hold exactly the QVector<int>
// that its column declares and QFETCH asks for.
QVector<int> indices(std::initializer_list<int> list)
{
    return QVector<int>(list);
}

// Pitch class of each root index, and the pitch classes of each chord type above its root.
const int RootPitchClass[QMMusic::RootCount] = {9, 8, 11, 10, 0, 2, 1, 4, 3, 5, 7, 6};
// Runs parallel to RootPitchClass: entry 6 is "D b" here and pitch class 1 there. Reordering one
// without the other would judge chords against the wrong root.
const char* const RootText[QMMusic::RootCount] = {"A", "A b", "B", "B b", "C", "D", "D b", "E", "E b", "F", "G", "G b"};
const char* const TypeText[QMMusic::ChordTypeCount] = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};
// Intervals are folded into one octave, so the ninth of "9" appears as 2 and not as 14. "dim" has
// four tones, with 9 as the fourth, which puts its tones three semitones apart all the way round
// the octave.
const QVector<int> TypeIntervals[QMMusic::ChordTypeCount] = {
    {0, 4, 7},     {0, 3, 7},     {0, 4, 8},     {0, 3, 6, 9},     {0, 4, 7, 9},  {0, 3, 7, 9},
    {0, 4, 7, 10}, {0, 4, 7, 11}, {0, 3, 7, 10}, {0, 2, 4, 7, 10}, {0, 5, 7},
};

// Splits the index back into root and type. For 75, 75 / 11 = 6 gives "D b" and 75 % 11 = 9 gives
// "9", so the label reads 75 D b"9".
QString chordLabel(int index)
{
    return QStringLiteral("%1 %2\"%3\"")
        .arg(index)
        .arg(QLatin1String(RootText[index / QMMusic::ChordTypeCount]))
        .arg(QLatin1String(TypeText[index % QMMusic::ChordTypeCount]));
}

// The notes a chord sounds, worked out from the tuning alone.
QVector<int> soundingNotes(const ChordInstrument& instrument, const QVector<int>& chord)
{
    // The result can be shorter than the chord because silent strings leave no entry, so positions
    // in it no longer say which string sounded.
    QVector<int> notes;
    for (int string = 0; string < chord.size(); ++string) {
        // Zero has to pass this test, since an open string sounds its own note. The same sum works
        // for the piano, where a pressed key is 0 and adds nothing to the key's own note. The
        // chord must not have more values than the instrument has open notes.
        if (chord.at(string) >= 0)
            notes.append(instrument.openNotes.at(string) + chord.at(string));
    }
    return notes;
}

// Semitones above the root that each type promises: its third (the fourth for "sus4") and the
// tone that names it. Root and fifth may be left out.
const QVector<int> PromisedIntervals[QMMusic::ChordTypeCount] = {
    {4}, {3}, {4, 8}, {3, 6}, {4, 9}, {3, 9}, {4, 10}, {4, 11}, {3, 10}, {2, 4, 10}, {5},
};

// Empty when the chord sounds every tone its name promises and nothing outside the chord;
// otherwise what is wrong.
QString promiseFaults(const ChordInstrument& instrument, int index, const QVector<int>& chord)
{
    // The index has to lie in 0 to ChordCount - 1, because its two halves go straight into the
    // root and type arrays.
    const int root = RootPitchClass[index / QMMusic::ChordTypeCount];
    const QVector<int>& allowed = TypeIntervals[index % QMMusic::ChordTypeCount];
    QSet<int> sounding;
    QStringList problems;
    for (int note : soundingNotes(instrument, chord)) {
        // The remainder in C++ takes the sign of the dividend, so adding 12 and reducing again
        // keeps the interval in 0 to 11 even for a note below the root number. The open low E of a
        // guitar is 40; against root A, 40 - 9 = 31 and 31 % 12 = 7, the fifth.
        const int interval = ((note - root) % 12 + 12) % 12;
        // A set is enough here: a tone doubled in another octave fulfils its promise once. A
        // foreign tone, by contrast, is reported for each string that sounds it.
        sounding.insert(interval);
        if (!allowed.contains(interval))
            problems << QStringLiteral("%1 is not in the chord").arg(QMMusic::noteName(note));
    }
    // Looks for tones that are absent, where the loop above looked for tones that do not belong. A
    // chord without its root or its fifth passes, since neither is listed as promised.
    for (int interval : PromisedIntervals[index % QMMusic::ChordTypeCount]) {
        if (!sounding.contains(interval))
            problems << QStringLiteral("interval %1 missing").arg(interval);
    }
    // With no problems the join gives an empty string, which is what the callers test for.
    return problems.join(QStringLiteral(", "));
}

// Fingers a shape takes: one per held string, less what a single barre across the lowest held
// fret saves. The barre lies over neighbouring strings that are all held at that fret or higher.
int fingersFor(const QVector<int>& chord)
{
    // Open strings (0) and silent ones (negative) need no finger, so they are left out of the
    // count from which the barre's saving is taken.
    const int held = int(std::count_if(chord.cbegin(), chord.cend(), [](int value) { return value > 0; }));
    // Zero stands for "nothing held yet". It cannot be mistaken for a real lowest fret because
    // just values above 0 are taken in.
    int lowest = 0;
    for (int value : chord) {
        if (value > 0)
            lowest = lowest == 0 ? value : qMin(lowest, value);
    }
    int fingers = held;
    // Trying each string as the start finds a barre that lies beyond a gap. In "x 1 0 1 1 1" the
    // run from the second string ends at once, while the run from the fourth covers three strings
    // and brings four held strings down to two fingers.
    for (int from = 0; from < chord.size(); ++from) {
        int underBarre = 0;
        // As lowest is the smallest held fret, the run ends at the first open or silent string,
        // which a barre would otherwise press down. The check on lowest matters when nothing is
        // held: without it three open strings would count as a barre at fret 0 and give 0 - 3 + 1
        // = -2 fingers.
        for (int to = from; to < chord.size() && lowest > 0 && chord.at(to) >= lowest; ++to) {
            // Strings held higher up stay in the run but are not counted, because they still need
            // fingers of their own above the barre.
            underBarre += chord.at(to) == lowest ? 1 : 0;
            // One finger replaces underBarre fingers, hence the + 1. For "1 3 3 2 1 1" six strings
            // are held and three of them lie at fret 1, so 6 - 3 + 1 = 4. Below two strings a
            // barre saves nothing.
            if (underBarre >= 2)
                fingers = qMin(fingers, held - underBarre + 1);
        }
    }
    return fingers;
}

// What keeps a hand from holding the shape: held frets outside the page's frets, more adjacent
// frets than the hand spans, more than four fingers. Empty when it can be held.
QString fingeringFaults(const QVector<int>& chord, int lowestHeldFret, int highestFret, int adjacentFrets)
{
    QStringList problems;
    // These starting values are the wrong way round on purpose of the span test: with no held
    // string, highest - lowest stays negative and an all-open chord reports no span.
    int lowest = highestFret + 1;
    int highest = 0;
    for (int value : chord) {
        // Open and silent strings put no demand on the hand, so they must not pull the lowest fret
        // down to 0 and widen the span.
        if (value <= 0)
            continue;
        // Both limits are inclusive. A fret outside them still takes part in the span below, so
        // one value may lead to two complaints.
        if (value < lowestHeldFret || value > highestFret)
            problems << QStringLiteral("fret %1 out of reach").arg(value);
        lowest = qMin(lowest, value);
        highest = qMax(highest, value);
    }
    // The span counts frets, not the distance between them: frets 1 to 4 differ by 3 and fit four
    // adjacent frets, while 2 to 6 differ by 4 and do not.
    if (highest - lowest >= adjacentFrets)
        problems << QStringLiteral("frets %1 to %2").arg(lowest).arg(highest);
    // A barre has already been counted as one finger here, so a six-string shape can pass while
    // five separately held strings fail.
    if (fingersFor(chord) > 4)
        problems << QStringLiteral("%1 fingers").arg(fingersFor(chord));
    return problems.join(QStringLiteral(", "));
}

// One cell excused from the harmony check. It applies just to the instrument and index it names,
// so the same chord on another instrument is still checked in full.
struct ListedCell
{
    const char* instrument;
    // Position in the chord table, counted as root index times ChordTypeCount plus type index.
    int index;
    // Printed when the entry turns out to be unnecessary, so the person who sees the failure knows
    // what the entry was meant to excuse.
    const char* reason;
};

// Cells that miss a promised tone because no voicing within the page's reach keeps every
// promise: on the balalaika three strings, two of them in unison, must each sound one of the
// tones, and the only frets that hold them lie more than five frets apart.
const ListedCell KeptCells[] = {
    {"balalaika", 75, "D b 9: E flat sounds only at the A string's sixth fret; F (1) and C flat (7) on E"},
};

// Taking the array by reference lets the compiler work out its length, so entries can be added
// without keeping a count in step.
template <size_t Count>
QMap<int, QString> listedFor(const ListedCell (&cells)[Count], const QString& instrument)
{
    // Stays empty for an instrument with no entry, and then unlistedFaults excuses nothing.
    QMap<int, QString> listed;
    for (const ListedCell& cell : cells) {
        // The map is keyed by chord index, so a second entry for the same instrument and index
        // would replace the reason of the first.
        if (instrument == QLatin1String(cell.instrument))
            listed.insert(cell.index, QLatin1String(cell.reason));
    }
    return listed;
}

// The faults of every chord but the listed ones, and every listed chord that has none, so a
// list cannot outlive what it excuses.
QStringList unlistedFaults(const QMap<int, QString>& listed, const std::function<QString(int)>& faultsOf)
{
    QStringList failures;
    for (int index = 0; index < QMMusic::ChordCount; ++index) {
        // Computed once per chord and used by both tests below. The loop does not stop at the
        // first failure, so a single run names each offending chord.
        const QString faults = faultsOf(index);
        if (!listed.contains(index) && !faults.isEmpty())
            failures << chordLabel(index) + QLatin1String(": ") + faults;
        // The reverse case: an entry whose chord now passes is itself a failure. If balalaika
        // chord 75 sounded its promised tones, the test would demand that its line be taken out of
        // KeptCells.
        if (listed.contains(index) && faults.isEmpty())
            failures << chordLabel(index) + QLatin1String(": listed (") + listed.value(index)
                            + QLatin1String(") but nothing to excuse");
    }
    return failures;
}

}  // namespace

// Qt Test finds the private slots by name and runs the slot ending in _data first to fill the
// table for its partner, which then runs once per row. A slot without such a partner runs once.
// Renaming a test therefore means renaming its data slot too.
class TestChordData : public QObject
{
    Q_OBJECT

private slots:
    void instruments_data();
    void instruments();
    // Has no data slot because it looks at the instrument list as a whole.
    void instrumentOrderAndUnknownNames();
    void noteNames_data();
    void noteNames();
    void noteNumbersRoundTrip();
    void invalidNoteNames_data();
    void invalidNoteNames();
    void noteFrequencies_data();
    void noteFrequencies();
    void sampleFileNames_data();
    void sampleFileNames();
    void fretRule_data();
    void fretRule();
    void reachableSamples_data();
    void reachableSamples();
    // The number in the name is the one the body compares, so both have to change when an
    // instrument's reach does. The same holds for the picture count in every939PicturesResolve.
    void chordPagesNeed178SampleFiles();
    void chordSamples_data();
    void chordSamples();
    void pianoChords_data();
    void pianoChords();
    void pianoChordsPressThreeToFiveKeys();
    void pictureNames_data();
    void pictureNames();
    void tableFingerprint_data();
    void tableFingerprint();
    void distinctVoicingsAndPictures_data();
    void distinctVoicingsAndPictures();
    void every939PicturesResolve();
    void sharedVoicings_data();
    void sharedVoicings();
    void harmony_data();
    void harmony();
    void fingering_data();
    void fingering();
    void reachOfAShape_data();
    void reachOfAShape();
    void fingerCount_data();
    void fingerCount();
    void mendedVoicings_data();
    void mendedVoicings();
};

void TestChordData::instruments_data()
{
    QTest::addColumn<QString>("name");
    // Kept apart from the name because two instruments may share recordings: bass2 has its own
    // table but uses the word "bass" in its sample files.
    QTest::addColumn<QString>("sampleWord");
    // Written as note names joined by blanks, in string order. That order is the order of values
    // in a chord, which is not always low to high: the banjo and the ukulele begin with a high
    // string.
    QTest::addColumn<QString>("openNotes");
    QTest::addColumn<int>("highestFret");
    QTest::addColumn<bool>("hasPictures");
    // In the order every caller iterates them.
    QTest::newRow("guitar") << "guitar" << "guitar" << "E2 A2 D3 G3 B3 E4" << 8 << true;
    // The piano is treated as an instrument with 24 strings, one per key from C3 to B4. With 0 as
    // its highest fret, the single value that sounds is 0.
    QTest::newRow("piano") << "piano" << "piano"
                           << "C3 Cd3 D3 Dd3 E3 F3 Fd3 G3 Gd3 A3 Ad3 B3 C4 Cd4 D4 Dd4 E4 F4 Fd4 G4 Gd4 A4 Ad4 B4" << 0
                           << true;
    QTest::newRow("ukulele") << "ukulele" << "ukulele" << "G4 C4 E4 A4" << 8 << true;
    QTest::newRow("mandolin") << "mandolin" << "mandolin" << "G3 D4 A4 E5" << 8 << true;
    QTest::newRow("banjo, short string first") << "banjo" << "banjo" << "G4 D3 G3 B3 D4" << 11 << true;
    QTest::newRow("bass, no pictures") << "bass" << "bass" << "E1 A1 D2 G2" << 8 << false;
    // Same tuning as the bass but a reach of 13 frets, so its top note is G2 + 13 = 43 + 13 = 56,
    // which is Gd3.
    QTest::newRow("bass2 plays bass samples") << "bass2" << "bass" << "E1 A1 D2 G2" << 13 << true;
    QTest::newRow("balalaika") << "balalaika" << "balalaika" << "E4 E4 A4" << 9 << true;
}

void TestChordData::instruments()
{
    QFETCH(QString, name);
    QFETCH(QString, sampleWord);
    QFETCH(QString, openNotes);
    QFETCH(int, highestFret);
    QFETCH(bool, hasPictures);

    const ChordInstrument& instrument = chordInstrumentNamed(name);
    QCOMPARE(instrument.name, name);
    QCOMPARE(instrument.sampleWord, sampleWord);
    QStringList notes;
    // Turning the numbers back into names makes a mismatch readable as notes, and makes this
    // comparison depend on noteName, which has tests of its own.
    for (int note : instrument.openNotes)
        notes << QMMusic::noteName(note);
    QCOMPARE(notes.join(QLatin1Char(' ')), openNotes);
    QCOMPARE(instrument.highestFret, highestFret);
    QCOMPARE(instrument.hasPictures, hasPictures);
    // Tested on all rows, so it also proves that no fretted instrument passes for a piano.
    QCOMPARE(instrument.isPiano(), name == QLatin1String("piano"));
}

void TestChordData::instrumentOrderAndUnknownNames()
{
    QStringList names;
    for (const ChordInstrument& instrument : QMMusic::chordInstruments())
        names << instrument.name;
    // Comparing the whole list catches a changed order as well as an added or lost instrument.
    QCOMPARE(names, QStringList({"guitar", "piano", "ukulele", "mandolin", "banjo", "bass", "bass2", "balalaika"}));
    // An unknown name has to give a result that tests as false. The match is exact: "Guitar" with
    // a capital is as unknown as "violin" or a null string.
    QVERIFY(!QMMusic::chordInstrument(QStringLiteral("violin")));
    QVERIFY(!QMMusic::chordInstrument(QStringLiteral("Guitar")));
    QVERIFY(!QMMusic::chordInstrument(QString()));
}

void TestChordData::noteNames_data()
{
    QTest::addColumn<int>("midiNote");
    QTest::addColumn<QString>("name");
    QTest::newRow("middle C") << 60 << "C4";
    QTest::newRow("sharp with d") << 61 << "Cd4";
    // The octave number changes between B and C, not at A: 59 is B3 and 60 is C4, following note /
    // 12 - 1.
    QTest::newRow("B below the octave step") << 59 << "B3";
    QTest::newRow("A4") << 69 << "A4";
    QTest::newRow("A sharp 4") << 70 << "Ad4";
    QTest::newRow("lowest bass string") << 28 << "E1";
    QTest::newRow("highest mandolin sample") << 84 << "C6";
    // The octave may be negative, so the parser has to accept a minus sign between the letter and
    // the digit.
    QTest::newRow("lowest MIDI note") << 0 << "C-1";
}

void TestChordData::noteNames()
{
    QFETCH(int, midiNote);
    QFETCH(QString, name);
    QCOMPARE(QMMusic::noteName(midiNote), name);
    // The same row is read backwards, which shows that the two functions agree on the spelling and
    // not just that one of them is right.
    QCOMPARE(QMMusic::noteNumber(name), midiNote);
}

void TestChordData::noteNumbersRoundTrip()
{
    // Covers the full MIDI range of 0 to 127, so no note name can be ambiguous or unreadable to
    // noteNumber.
    for (int note = 0; note < 128; ++note)
        QCOMPARE(QMMusic::noteNumber(QMMusic::noteName(note)), note);
}

void TestChordData::invalidNoteNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("flat spelling") << "Db4";
    QTest::newRow("sharp sign") << "C#4";
    // E and B have no black key above them. Their sharps would be F and C under a second name, and
    // one note must not have two spellings.
    QTest::newRow("E sharp") << "Ed4";
    QTest::newRow("B sharp") << "Bd3";
    QTest::newRow("lower case") << "c4";
    QTest::newRow("no octave") << "Cd";
    QTest::newRow("not a letter") << "H4";
    // Nothing is trimmed: the whole text has to be a note name.
    QTest::newRow("trailing blank") << "C4 ";
    // One semitone below C-1, which is note 0. Counted on, it would be -1, the very value that
    // stands for an invalid name.
    QTest::newRow("below MIDI 0") << "B-2";
}

void TestChordData::invalidNoteNames()
{
    QFETCH(QString, name);
    // No MIDI note is negative, so -1 cannot be confused with a valid result.
    QCOMPARE(QMMusic::noteNumber(name), -1);
}

void TestChordData::noteFrequencies_data()
{
    QTest::addColumn<int>("midiNote");
    // The frequency given to A4, note 69. Other notes follow in equal temperament as pitch times 2
    // to the power (note - 69) / 12; for C6 that is 440 times 2 to the 15/12, about 1046.502.
    QTest::addColumn<double>("concertPitch");
    QTest::addColumn<double>("frequency");
    QTest::newRow("A4") << 69 << 440.0 << 440.0;
    QTest::newRow("A3") << 57 << 440.0 << 220.0;
    QTest::newRow("E1") << 28 << 440.0 << 41.2034;
    QTest::newRow("C6") << 84 << 440.0 << 1046.502;
    QTest::newRow("A4 at 415") << 69 << 415.0 << 415.0;
    // One octave above A4, so the result is exactly twice the chosen pitch. A function that
    // ignored its second argument would return 880 here.
    QTest::newRow("A5 at 442") << 81 << 442.0 << 884.0;
}

void TestChordData::noteFrequencies()
{
    QFETCH(int, midiNote);
    QFETCH(double, concertPitch);
    QFETCH(double, frequency);
    // The expected values are rounded to a few decimals, so an absolute tolerance is needed;
    // QCOMPARE on doubles allows a far smaller relative difference and would reject 41.2034. The
    // message shows the computed value with four decimals.
    QVERIFY2(qAbs(QMMusic::noteFrequency(midiNote, concertPitch) - frequency) < 0.001,
             qPrintable(QString::number(QMMusic::noteFrequency(midiNote, concertPitch), 'f', 4)));
}

void TestChordData::sampleFileNames_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("midiNote");
    QTest::addColumn<int>("concertPitch");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("guitar C sharp") << "guitar" << 61 << 440 << "guitar_440_Cd4.mp3";
    QTest::newRow("guitar F sharp 2") << "guitar" << 42 << 440 << "guitar_440_Fd2.mp3";
    QTest::newRow("balalaika A sharp") << "balalaika" << 70 << 440 << "balalaika_440_Ad4.mp3";
    // Shows that the pitch number is written into the name between the word and the note, so
    // recordings at different pitches keep separate files.
    QTest::newRow("other concert pitch") << "bass" << 28 << 415 << "bass_415_E1.mp3";
}

void TestChordData::sampleFileNames()
{
    QFETCH(QString, word);
    QFETCH(int, midiNote);
    QFETCH(int, concertPitch);
    QFETCH(QString, fileName);
    QCOMPARE(QMMusic::sampleFileName(word, midiNote, concertPitch), fileName);
}

void TestChordData::fretRule_data()
{
    QTest::addColumn<QString>("instrument");
    // Counted from 0 in the order of the instrument's open notes, so for the guitar 0 is the low E
    // and 5 the high one.
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("guitar open") << "guitar" << 0 << 0 << "guitar_440_E2.mp3";
    // The file follows from open note plus fret: E2 is 40, and 40 + 8 = 48 is C3. Fret 8 is the
    // guitar's last, so the pair of rows for 8 and 9 fixes the limit as inclusive.
    QTest::newRow("guitar fret 8") << "guitar" << 0 << 8 << "guitar_440_C3.mp3";
    QTest::newRow("guitar top string fret 8") << "guitar" << 5 << 8 << "guitar_440_C5.mp3";
    QTest::newRow("guitar fret 9") << "guitar" << 0 << 9 << "";
    QTest::newRow("guitar muted") << "guitar" << 0 << -1 << "";
    // Any negative value is silent, not just -1.
    QTest::newRow("guitar other negative") << "guitar" << 3 << -2 << "";
    // A string number past the end gives an empty name, the same answer as a silent string.
    QTest::newRow("guitar no seventh string") << "guitar" << 6 << 0 << "";
    QTest::newRow("ukulele re-entrant G") << "ukulele" << 0 << 8 << "ukulele_440_Dd5.mp3";
    QTest::newRow("ukulele A fret 8") << "ukulele" << 3 << 8 << "ukulele_440_F5.mp3";
    QTest::newRow("ukulele fret 9") << "ukulele" << 3 << 9 << "";
    QTest::newRow("mandolin E fret 8") << "mandolin" << 3 << 8 << "mandolin_440_C6.mp3";
    QTest::newRow("mandolin fret 9") << "mandolin" << 3 << 9 << "";
    QTest::newRow("banjo short string open") << "banjo" << 0 << 0 << "banjo_440_G4.mp3";
    QTest::newRow("banjo short string fret 11") << "banjo" << 0 << 11 << "banjo_440_Fd5.mp3";
    QTest::newRow("banjo short string fret 12") << "banjo" << 0 << 12 << "";
    QTest::newRow("banjo D3 fret 11") << "banjo" << 1 << 11 << "banjo_440_Cd4.mp3";
    QTest::newRow("bass G fret 8") << "bass" << 3 << 8 << "bass_440_Dd3.mp3";
    QTest::newRow("bass fret 9") << "bass" << 3 << 9 << "";
    // Reaches further than the bass does, yet the file still begins with "bass", because the name
    // uses the sample word and not the instrument's name.
    QTest::newRow("bass2 G fret 13") << "bass2" << 3 << 13 << "bass_440_Gd3.mp3";
    QTest::newRow("bass2 fret 14") << "bass2" << 3 << 14 << "";
    QTest::newRow("bass2 muted") << "bass2" << 0 << -1 << "";
    QTest::newRow("balalaika E fret 9") << "balalaika" << 1 << 9 << "balalaika_440_Cd5.mp3";
    QTest::newRow("balalaika A fret 9") << "balalaika" << 2 << 9 << "balalaika_440_Fd5.mp3";
    QTest::newRow("balalaika fret 10") << "balalaika" << 2 << 10 << "";
    QTest::newRow("balalaika muted") << "balalaika" << 0 << -1 << "";
    QTest::newRow("piano lowest key") << "piano" << 0 << 0 << "piano_440_C3.mp3";
    QTest::newRow("piano highest key") << "piano" << 23 << 0 << "piano_440_B4.mp3";
    // On the piano 1 is not "pressed". It is treated as a fret above the highest one, 0, and stays
    // silent.
    QTest::newRow("piano flag 1") << "piano" << 9 << 1 << "";
    QTest::newRow("piano not pressed") << "piano" << 9 << -1 << "";
}

void TestChordData::fretRule()
{
    QFETCH(QString, instrument);
    QFETCH(int, string);
    QFETCH(int, value);
    QFETCH(QString, fileName);
    QCOMPARE(QMMusic::stringSampleFileName(chordInstrumentNamed(instrument), string, value), fileName);
}

void TestChordData::reachableSamples_data()
{
    QTest::addColumn<QString>("instrument");
    // Highest reachable note minus the lowest, plus one. For the guitar that is E4 + 8 = 72 down
    // to E2 = 40, so 72 - 40 + 1 = 33. For the ukulele the lowest note is the C string, not the
    // first string.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");
    QTest::newRow("guitar") << "guitar" << 33 << "guitar_440_E2.mp3" << "guitar_440_C5.mp3";
    QTest::newRow("piano") << "piano" << 24 << "piano_440_C3.mp3" << "piano_440_B4.mp3";
    QTest::newRow("ukulele") << "ukulele" << 18 << "ukulele_440_C4.mp3" << "ukulele_440_F5.mp3";
    QTest::newRow("mandolin") << "mandolin" << 30 << "mandolin_440_G3.mp3" << "mandolin_440_C6.mp3";
    QTest::newRow("banjo") << "banjo" << 29 << "banjo_440_D3.mp3" << "banjo_440_Fd5.mp3";
    QTest::newRow("bass") << "bass" << 24 << "bass_440_E1.mp3" << "bass_440_Dd3.mp3";
    QTest::newRow("bass2") << "bass2" << 29 << "bass_440_E1.mp3" << "bass_440_Gd3.mp3";
    QTest::newRow("balalaika") << "balalaika" << 15 << "balalaika_440_E4.mp3" << "balalaika_440_Fd5.mp3";
}

void TestChordData::reachableSamples()
{
    QFETCH(QString, instrument);
    QFETCH(int, count);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    const QStringList files = QMMusic::reachableSampleFileNames(chordInstrument);
    // Must come before first() and last(): a failed QCOMPARE leaves the function, so an empty list
    // never reaches those calls, which need at least one element.
    QCOMPARE(files.size(), count);
    QCOMPARE(files.first(), lowest);
    QCOMPARE(files.last(), highest);
    // Every semitone in between, each once.
    const QVector<int> notes = QMMusic::reachableNotes(chordInstrument);
    QCOMPARE(notes.size(), count);
    // A step of exactly one rules out gaps and repeats together. There are no gaps because
    // neighbouring strings overlap in reach: even the mandolin's strings, seven semitones apart,
    // are each played up to fret 8.
    for (int k = 1; k < notes.size(); ++k)
        QCOMPARE(notes.at(k), notes.at(k - 1) + 1);

    // Every sample a chord of the table asks for is among them.
    for (const QVector<int>& chord : chordInstrument.chords) {
        for (const QString& file : QMMusic::chordSampleFileNames(chordInstrument, chord)) {
            // Silent strings give empty names, which are not files and so are not looked up.
            if (!file.isEmpty())
                QVERIFY2(files.contains(file), qPrintable(file));
        }
    }

    // Asking for another pitch must change the names but not the number of notes.
    const QStringList at442 = QMMusic::reachableSampleFileNames(chordInstrument, 442);
    QCOMPARE(at442.size(), count);
    QCOMPARE(at442.first(), QString(lowest).replace(QLatin1String("_440_"), QLatin1String("_442_")));
}

void TestChordData::chordPagesNeed178SampleFiles()
{
    QSet<QString> files;
    for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
        for (const QString& file : QMMusic::reachableSampleFileNames(instrument))
            files.insert(file);
    }
    // The counts per instrument add up to 202. The 24 bass files are all among the 29 of bass2,
    // and the set holds them once, so 202 - 24 = 178.
    QCOMPARE(files.size(), 178);
    // The two bass pages share their files; the open-position page needs a subset.
    const QStringList bass = QMMusic::reachableSampleFileNames(chordInstrumentNamed(QStringLiteral("bass")));
    const QStringList bass2 = QMMusic::reachableSampleFileNames(chordInstrumentNamed(QStringLiteral("bass2")));
    // Both lists climb by semitones from the same open E1, so the shorter one must be the start of
    // the longer one. That is a stronger claim than the two merely overlapping.
    QCOMPARE(bass2.mid(0, bass.size()), bass);
}

void TestChordData::chordSamples_data()
{
    QTest::addColumn<QString>("instrument");
    // Tells which cell of the table must hold the chord; 44 is 4 * 11 + 0, root C with the plain
    // major type.
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("chord");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("guitar A") << "guitar" << 0 << cellValues("0 0 2 2 2 0")
                              << sampleFiles("guitar", "E2 A2 E3 A3 Cd4 E4");
    QTest::newRow("guitar A maj7") << "guitar" << 7 << cellValues("0 0 2 1 2 0")
                                   << sampleFiles("guitar", "E2 A2 E3 Gd3 Cd4 E4");
    QTest::newRow("guitar A m7") << "guitar" << 8 << cellValues("0 0 2 0 1 0")
                                 << sampleFiles("guitar", "E2 A2 E3 G3 C4 E4");
    // The two silent strings appear as empty names at the front, keeping the sounding files at the
    // positions of their strings.
    QTest::newRow("guitar A b aug") << "guitar" << 13 << cellValues("x x 2 1 1 0")
                                    << sampleFiles("guitar", "- - E3 Gd3 C4 E4");
    QTest::newRow("guitar C") << "guitar" << 44 << cellValues("3 3 2 0 1 0")
                              << sampleFiles("guitar", "G2 C3 E3 G3 C4 E4");
    QTest::newRow("guitar C 7") << "guitar" << 50 << cellValues("0 3 2 3 1 0")
                                << sampleFiles("guitar", "E2 C3 E3 Ad3 C4 E4");
    QTest::newRow("guitar D b sus4, fret 7")
        << "guitar" << 76 << cellValues("4 4 6 6 7 4") << sampleFiles("guitar", "Gd2 Cd3 Gd3 Cd4 Fd4 Gd4");
    // The first string at fret 2 and the open last string are both A4. The file has to be listed
    // twice, since the list is per string and not a set.
    QTest::newRow("ukulele A, same file twice")
        << "ukulele" << 0 << cellValues("2 1 0 0") << sampleFiles("ukulele", "A4 Cd4 E4 A4");
    QTest::newRow("ukulele A b aug") << "ukulele" << 13 << cellValues("1 0 0 3")
                                     << sampleFiles("ukulele", "Gd4 C4 E4 C5");
    QTest::newRow("ukulele C") << "ukulele" << 44 << cellValues("0 0 0 3") << sampleFiles("ukulele", "G4 C4 E4 C5");
    QTest::newRow("mandolin A") << "mandolin" << 0 << cellValues("2 2 4 0") << sampleFiles("mandolin", "A3 E4 Cd5 E5");
    QTest::newRow("mandolin B") << "mandolin" << 22 << cellValues("x 1 2 2") << sampleFiles("mandolin", "- Dd4 B4 Fd5");
    QTest::newRow("mandolin G b 6, highest note")
        << "mandolin" << 125 << cellValues("6 4 6 6") << sampleFiles("mandolin", "Cd4 Fd4 Dd5 Ad5");
    QTest::newRow("banjo A") << "banjo" << 0 << cellValues("x 2 2 2 2") << sampleFiles("banjo", "- E3 A3 Cd4 E4");
    QTest::newRow("banjo G, open") << "banjo" << 110 << cellValues("0 0 0 0 0")
                                   << sampleFiles("banjo", "G4 D3 G3 B3 D4");
    QTest::newRow("banjo D b maj7") << "banjo" << 73 << cellValues("x x 1 1 3")
                                    << sampleFiles("banjo", "- - Gd3 C4 F4");
    QTest::newRow("bass A") << "bass" << 0 << cellValues("0 4 2 2") << sampleFiles("bass", "E1 Cd2 E2 A2");
    QTest::newRow("bass B") << "bass" << 22 << cellValues("2 2 1 x") << sampleFiles("bass", "Fd1 B1 Dd2 -");
    QTest::newRow("bass2 A") << "bass2" << 0 << cellValues("9 7 7 6") << sampleFiles("bass", "Cd2 E2 A2 Cd3");
    QTest::newRow("bass2 A b m7") << "bass2" << 19 << cellValues("x 11 9 11") << sampleFiles("bass", "- Gd2 B2 Fd3");
    QTest::newRow("bass2 G") << "bass2" << 110 << cellValues("7 10 9 7") << sampleFiles("bass", "B1 G2 B2 D3");
    // Fret 13 is the last one bass2 reaches: E1 is 28 and 28 + 13 = 41, which is F2.
    QTest::newRow("bass2 F 9, fret 13") << "bass2" << 108 << cellValues("13 12 13 12")
                                        << sampleFiles("bass", "F2 A2 Dd3 G3");
    QTest::newRow("balalaika A") << "balalaika" << 0 << cellValues("5 0 4") << sampleFiles("balalaika", "A4 E4 Cd5");
    QTest::newRow("balalaika A maj7") << "balalaika" << 7 << cellValues("0 4 4")
                                      << sampleFiles("balalaika", "E4 Gd4 Cd5");
    QTest::newRow("balalaika A m7") << "balalaika" << 8 << cellValues("0 3 3") << sampleFiles("balalaika", "E4 G4 C5");
    QTest::newRow("balalaika G b sus4") << "balalaika" << 131 << cellValues("2 2 2")
                                        << sampleFiles("balalaika", "Fd4 Fd4 B4");
}

void TestChordData::chordSamples()
{
    QFETCH(QString, instrument);
    QFETCH(int, index);
    QFETCH(QVector<int>, chord);
    QFETCH(QStringList, files);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    // Ties the cell to its voicing first; the next line then ties that voicing to its files. A
    // failure therefore shows whether the table or the file naming is at odds with the row.
    QCOMPARE(chordInstrument.chords.at(index), chord);
    QCOMPARE(QMMusic::chordSampleFileNames(chordInstrument, chord), files);
}

void TestChordData::pianoChords_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pressed");
    // Twelve characters, one per pitch class from C upwards, with 0 for pressed and X for not.
    // Both octaves are folded together: A3 Cd4 E4 puts zeros at places 9, 1 and 4, giving
    // X0XX0XXXX0XX.
    QTest::addColumn<QString>("keyCode");
    QTest::newRow("A") << 0 << "A3 Cd4 E4" << "X0XX0XXXX0XX";
    QTest::newRow("A 9") << 9 << "A3 Cd4 E4 G4 B4" << "X0XX0XX0X0X0";
    QTest::newRow("A b m") << 12 << "Gd3 B3 Dd4" << "XXX0XXXX0XX0";
    QTest::newRow("C") << 44 << "C3 E3 G3" << "0XXX0XX0XXXX";
    QTest::newRow("G 9") << 119 << "G3 B3 D4 F4 A4" << "XX0XX0X0X0X0";
    QTest::newRow("G b 9") << 130 << "Fd3 Ad3 Cd4 E4 Gd4" << "X0XX0X0X0X0X";
    QTest::newRow("G b sus4") << 131 << "Fd3 B3 Cd4" << "X0XXXX0XXXX0";
}

void TestChordData::pianoChords()
{
    QFETCH(int, index);
    QFETCH(QString, pressed);
    QFETCH(QString, keyCode);

    const ChordInstrument& piano = chordInstrumentNamed(QStringLiteral("piano"));
    const QVector<int> flags = piano.chords.at(index);
    // Checked before the loop so that reading 24 flags, and later 24 file names, stays within both
    // lists.
    QCOMPARE(flags.size(), 24);
    const QStringList files = QMMusic::chordSampleFileNames(piano, flags);
    QCOMPARE(files.size(), 24);
    QStringList pressedNotes;
    for (int key = 0; key < 24; ++key) {
        // A fret number would be meaningless here, so the table may hold nothing but these two
        // flags.
        QVERIFY(flags.at(key) == 0 || flags.at(key) == -1);
        // Key 0 is C3, so key 9 is A3. The name is built from the key's position and not from the
        // instrument's open notes, which makes it an independent check.
        const QString note = QMMusic::noteName(QMMusic::noteNumber(QStringLiteral("C3")) + key);
        if (flags.at(key) == 0) {
            pressedNotes << note;
            QCOMPARE(files.at(key), QLatin1String("piano_440_") + note + QLatin1String(".mp3"));
        } else {
            QVERIFY(files.at(key).isEmpty());
        }
    }
    QCOMPARE(pressedNotes.join(QLatin1Char(' ')), pressed);
    QCOMPARE(QMMusic::pianoKeyCode(flags), keyCode);
}

void TestChordData::pianoChordsPressThreeToFiveKeys()
{
    QMap<int, int> chordsByKeyCount;
    for (const QVector<int>& flags : chordInstrumentNamed(QStringLiteral("piano")).chords)
        ++chordsByKeyCount[flags.count(0)];
    // Follows from the number of tones per type, over twelve roots: major, m, aug and sus4 have
    // three (48 chords), dim, 6, m6, 7, maj7 and m7 have four (72), and 9 has five (12). A key
    // doubled in the other octave would shift a chord to another group.
    QCOMPARE(chordsByKeyCount, (QMap<int, int>{{3, 48}, {4, 72}, {5, 12}}));
}

void TestChordData::pictureNames_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QVector<int>>("chord");
    QTest::addColumn<QStringList>("names");

    // Key 12 is C4 and key 0 is C3. These vectors test how the picture name treats the octave,
    // which the table's own chords do not show as plainly.
    QVector<int> upperC(24, -1);
    upperC[12] = 0;
    QVector<int> bothC(24, -1);
    bothC[0] = 0;
    bothC[12] = 0;
    QVector<int> cMajor(24, -1);
    cMajor[0] = cMajor[4] = cMajor[7] = 0;

    QTest::newRow("guitar") << "guitar" << cellValues("0 0 2 2 1 0") << QStringList{"guitar_002210.jpg"};
    QTest::newRow("muted string as X") << "guitar" << cellValues("x 0 3 2 2 1") << QStringList{"guitar_X03221.jpg"};
    // The negative value is built by hand because the point is a silent value other than -1.
    QTest::newRow("any negative as X") << "mandolin" << QVector<int>{-2, 0, 1, 2} << QStringList{"mandolin_X012.jpg"};
    // Frets are written one after another with no separator, so 9 11 9 10 becomes 911910. Such a
    // code cannot in general be split back into frets.
    QTest::newRow("two-digit frets") << "bass2" << cellValues("9 11 9 10") << QStringList{"bass2_911910.jpg"};
    QTest::newRow("banjo short string first") << "banjo" << cellValues("x 2 2 2 2") << QStringList{"banjo_X2222.jpg"};
    // The name is formed from the instrument and the frets alone, even though the bass has no
    // pictures. Whether one exists is decided by hasPictures.
    QTest::newRow("bass still named") << "bass" << cellValues("0 4 2 2") << QStringList{"bass_0422.jpg"};
    QTest::newRow("piano C") << "piano" << cMajor
                             << QStringList{"piano_0XXX0XX0XXXX.jpg", "a_0XXX0XX0XXXX.png", "b_0XXX0XX0XXXX.png"};
    QTest::newRow("piano C only above") << "piano" << upperC
                                        << QStringList{"piano_0XXXXXXXXXXX.jpg", "a_0XXXXXXXXXXX.png",
                                                       "b_0XXXXXXXXXXX.png"};
    // A pitch class counts as pressed if it is down in either octave, so C3, C4 and both together
    // share one picture.
    QTest::newRow("piano C in both octaves") << "piano" << bothC
                                             << QStringList{"piano_0XXXXXXXXXXX.jpg", "a_0XXXXXXXXXXX.png",
                                                            "b_0XXXXXXXXXXX.png"};
    // Keys that the vector does not contain count as not pressed, so an empty or short vector
    // still gives a full code of twelve characters.
    QTest::newRow("piano without flags") << "piano" << QVector<int>()
                                         << QStringList{"piano_XXXXXXXXXXXX.jpg", "a_XXXXXXXXXXXX.png",
                                                        "b_XXXXXXXXXXXX.png"};
    QTest::newRow("piano short vector") << "piano" << QVector<int>{-1, -1, 0}
                                        << QStringList{"piano_XX0XXXXXXXXX.jpg", "a_XX0XXXXXXXXX.png",
                                                       "b_XX0XXXXXXXXX.png"};
}

void TestChordData::pictureNames()
{
    QFETCH(QString, instrument);
    QFETCH(QVector<int>, chord);
    QFETCH(QStringList, names);
    QCOMPARE(QMMusic::chordPictureFileNames(instrument, chord), names);
    // The photo always comes first in the list, which is why one comparison serves fretted
    // instruments and piano alike.
    QCOMPARE(QMMusic::chordPhotoFileName(instrument, chord), names.first());
    if (instrument == QLatin1String("piano")) {
        // The piano list has a fixed order: photo, then the a_ picture, then the b_ picture. The
        // single-name functions have to agree with it.
        QCOMPARE(QMMusic::pianoStandardPictureFileName(chord), names.at(1));
        QCOMPARE(QMMusic::pianoTabPictureFileName(chord), names.at(2));
    }
}

void TestChordData::tableFingerprint_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("strings");
    QTest::addColumn<int>("sum");
    QTest::addColumn<int>("silent");
    QTest::addColumn<int>("weightedSum");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    // Sums over every value (silent as -1); the weighted sum multiplies each value by
    // (chord index + 1) * (string + 1), so a value in the wrong cell shows too.
    QTest::newRow("guitar") << "guitar" << 6 << 1527 << 73 << 379894 << -1 << 7;
    // Pressed keys add 0, so the sum is just minus the number of silent ones: 132 chords times 24
    // keys is 3168, less 492 pressed keys gives 2676.
    QTest::newRow("piano") << "piano" << 24 << -2676 << 2676 << -2296305 << -1 << 0;
    QTest::newRow("ukulele") << "ukulele" << 4 << 1023 << 0 << 181281 << 0 << 5;
    QTest::newRow("mandolin") << "mandolin" << 4 << 1060 << 6 << 186273 << -1 << 6;
    QTest::newRow("banjo") << "banjo" << 5 << 1088 << 105 << 269980 << -1 << 8;
    QTest::newRow("bass") << "bass" << 4 << 1087 << 6 << 174276 << -1 << 7;
    QTest::newRow("bass2") << "bass2" << 4 << 4056 << 7 << 669832 << -1 << 13;
    QTest::newRow("balalaika") << "balalaika" << 3 << 1267 << 0 << 169397 << 0 << 9;
}

void TestChordData::tableFingerprint()
{
    QFETCH(QString, instrument);
    QFETCH(int, strings);
    QFETCH(int, sum);
    QFETCH(int, silent);
    QFETCH(int, weightedSum);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    QCOMPARE(chordInstrument.stringCount(), strings);
    QCOMPARE(chordInstrument.chords.size(), QMMusic::ChordCount);
    int actualSum = 0;
    int actualSilent = 0;
    int actualWeighted = 0;
    // Both extremes start at 0, so lowest is never reported above 0 and highest never below it;
    // for the piano, with nothing above 0, highest stays 0.
    int actualLowest = 0;
    int actualHighest = 0;
    for (int index = 0; index < QMMusic::ChordCount; ++index) {
        const QVector<int>& chord = chordInstrument.chords.at(index);
        // Needed before the inner loop, which reads as many values as the row says the instrument
        // has strings.
        QCOMPARE(chord.size(), strings);
        const QStringList files = QMMusic::chordSampleFileNames(chordInstrument, chord);
        for (int string = 0; string < strings; ++string) {
            const int value = chord.at(string);
            actualSum += value;
            actualSilent += value == -1 ? 1 : 0;
            // Exchanging two values leaves the plain sum alone but moves this one: 2 and 3 on the
            // first two strings of chord 0 give 2 + 6 = 8, and the other way round 3 + 4 = 7. Both
            // factors are counted from 1 so that the first chord and string are not multiplied
            // away.
            actualWeighted += (index + 1) * (string + 1) * value;
            actualLowest = qMin(actualLowest, value);
            actualHighest = qMax(actualHighest, value);
            // Every held string sounds: no value lies beyond the reach of the samples.
            QVERIFY2(value == -1 || !files.at(string).isEmpty(), qPrintable(chordLabel(index)));
        }
    }
    QCOMPARE(actualSum, sum);
    QCOMPARE(actualSilent, silent);
    QCOMPARE(actualWeighted, weightedSum);
    QCOMPARE(actualLowest, lowest);
    QCOMPARE(actualHighest, highest);
}

void TestChordData::distinctVoicingsAndPictures_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("voicings");
    QTest::addColumn<int>("pictures");
    // Fewer than the 132 chords, because some share a shape. The eight guitar pairs listed in
    // sharedVoicings_data account for the difference: 132 - 8 = 124.
    QTest::newRow("guitar") << "guitar" << 124 << 124;
    // The twelve dim chords make just three key codes and the twelve aug chords four, and each 6
    // chord has the tones of an m7 chord, so 132 - 9 - 8 - 12 = 103. Each code has three pictures.
    QTest::newRow("piano: photo, a_ and b_ per key code") << "piano" << 103 << 3 * 103;
    QTest::newRow("ukulele") << "ukulele" << 93 << 93;
    QTest::newRow("mandolin") << "mandolin" << 100 << 100;
    QTest::newRow("banjo") << "banjo" << 112 << 112;
    QTest::newRow("bass, no pictures") << "bass" << 103 << 0;
    // Without separators 1 11 1 1 and 11 1 1 1 would both read 11111. Equal counts of voicings and
    // pictures show that no such pair occurs in this table.
    QTest::newRow("bass2, two-digit codes stay distinct") << "bass2" << 106 << 106;
    QTest::newRow("balalaika") << "balalaika" << 95 << 95;
}

void TestChordData::distinctVoicingsAndPictures()
{
    QFETCH(QString, instrument);
    QFETCH(int, voicings);
    QFETCH(int, pictures);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    QSet<QString> distinct;
    for (const QVector<int>& chord : chordInstrument.chords) {
        QStringList cells;
        for (int value : chord)
            cells << QString::number(value);
        // The blank keeps the values apart, so two different shapes cannot fall together here even
        // where their picture codes might.
        distinct.insert(cells.join(QLatin1Char(' ')));
    }
    QCOMPARE(distinct.size(), voicings);
    QCOMPARE(QMMusic::chordTablePictureFileNames(chordInstrument).size(), pictures);
}

void TestChordData::every939PicturesResolve()
{
    QSet<QString> pictures;
    int total = 0;
    for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
        const QStringList names = QMMusic::chordTablePictureFileNames(instrument);
        total += names.size();
        for (const QString& name : names)
            pictures.insert(name);
    }
    QCOMPARE(total, 939);
    // The running total and the set agree just when no name occurs twice, within one instrument or
    // between two. The pictures column above adds up to the same figure: 124 + 309 + 93 + 100 +
    // 112 + 0 + 106 + 95 = 939.
    QCOMPARE(pictures.size(), 939);
    // The underscore is part of the prefix, so names starting with bass2_ do not match. qAsConst
    // keeps the loop from detaching the set.
    for (const QString& name : qAsConst(pictures))
        QVERIFY2(!name.startsWith(QLatin1String("bass_")), qPrintable(name));

    // Whatever a view of a page with pictures looks up for any of its chords is there.
    for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
        // An instrument without pictures still gets names from chordPictureFileNames, and those
        // would not be found in the set.
        if (!instrument.hasPictures)
            continue;
        for (int index = 0; index < QMMusic::ChordCount; ++index) {
            for (const QString& name : QMMusic::chordPictureFileNames(instrument.name, instrument.chords.at(index)))
                QVERIFY2(pictures.contains(name), qPrintable(instrument.name + QLatin1Char(' ') + chordLabel(index)));
        }
    }
}

void TestChordData::sharedVoicings_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QVector<int>>("chordIndices");
    // The three tones of an aug chord lie four semitones apart, so each can serve as the root: A
    // b, C and E name the same tones.
    QTest::newRow("guitar A b aug, E aug") << "guitar" << indices({13, 79});
    // The four dim tones lie three semitones apart, so chords whose roots differ by 3, 6 or 9
    // semitones have the same tones. A b and D differ by 6.
    QTest::newRow("guitar A b dim, D dim") << "guitar" << indices({14, 58});
    QTest::newRow("guitar B dim, F dim") << "guitar" << indices({25, 102});
    QTest::newRow("guitar B b aug, D aug") << "guitar" << indices({35, 57});
    QTest::newRow("guitar C dim, G b dim") << "guitar" << indices({47, 124});
    // C 9 consists of C, D, E, G and B flat. Without its root it is exactly G m6, and the harmony
    // check allows a root to be left out.
    QTest::newRow("guitar C 9, G m6") << "guitar" << indices({53, 115});
    QTest::newRow("guitar D b aug, F aug") << "guitar" << indices({68, 101});
    QTest::newRow("guitar D b dim, G dim") << "guitar" << indices({69, 113});
    QTest::newRow("piano aug on C, E, A b") << "piano" << indices({46, 79, 13});
    QTest::newRow("piano dim on A, C, E b, G b") << "piano" << indices({3, 47, 91, 124});
    QTest::newRow("piano C 6, A m7") << "piano" << indices({48, 8});
    QTest::newRow("ukulele aug on A b, C, E") << "ukulele" << indices({13, 46, 79});
    QTest::newRow("ukulele dim on A, C, E b, G b") << "ukulele" << indices({3, 47, 91, 124});
    QTest::newRow("mandolin D b aug, F aug") << "mandolin" << indices({68, 101});
    QTest::newRow("banjo aug on A b, C, E") << "banjo" << indices({13, 46, 79});
    QTest::newRow("banjo E m7, G 6") << "banjo" << indices({85, 114});
    QTest::newRow("bass dim on A b, B, D, F") << "bass" << indices({14, 25, 58, 102});
    QTest::newRow("bass E m7, G 6") << "bass" << indices({85, 114});
    QTest::newRow("bass2 dim on A b, B, D, F") << "bass2" << indices({14, 25, 58, 102});
    QTest::newRow("bass2 E m7, G 6") << "bass2" << indices({85, 114});
    // The tones common to these three chords are E flat and B flat, so a shape limited to those
    // two fits each of the names.
    QTest::newRow("balalaika B maj7, B b sus4, G b 6") << "balalaika" << indices({29, 43, 125});
    QTest::newRow("balalaika B b, G b aug") << "balalaika" << indices({33, 123});
}

void TestChordData::sharedVoicings()
{
    QFETCH(QString, instrument);
    QFETCH(QVector<int>, chordIndices);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    const QVector<int>& first = chordInstrument.chords.at(chordIndices.first());
    // The first chord is compared with itself as well, which costs nothing and keeps the loop
    // plain. Equal shapes must also lead to equal picture names, so one picture serves the whole
    // group.
    for (int index : chordIndices) {
        QCOMPARE(chordInstrument.chords.at(index), first);
        QCOMPARE(QMMusic::chordPictureFileNames(instrument, chordInstrument.chords.at(index)),
                 QMMusic::chordPictureFileNames(instrument, first));
    }
}

void TestChordData::harmony_data()
{
    QTest::addColumn<QString>("instrument");
    // The rows come from the library's own list, so an instrument added there is checked without a
    // change here.
    for (const ChordInstrument& instrument : QMMusic::chordInstruments())
        QTest::newRow(qPrintable(instrument.name)) << instrument.name;
}

// Every chord sounds its third (the fourth for "sus4") and the tone that names its type, and no
// tone outside the chord, except the kept cells listed above, which must really miss a tone.
void TestChordData::harmony()
{
    QFETCH(QString, instrument);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    // The lambda borrows the local instrument by reference, which is fine because unlistedFaults
    // calls it only before returning. Just the KeptCells entries for this row's instrument are
    // passed on.
    const QStringList failures = unlistedFaults(listedFor(KeptCells, instrument), [&](int index) {
        return promiseFaults(chordInstrument, index, chordInstrument.chords.at(index));
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; "))));
}

void TestChordData::fingering_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("lowestHeldFret");
    QTest::addColumn<int>("adjacentFrets");
    for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
        // Piano values are flags and not frets, so reach and finger count have no meaning for
        // them.
        if (instrument.isPiano())
            continue;
        // The second bass's diagram starts at the fifth fret; the balalaika's short neck lets a
        // hand span five frets.
        QTest::newRow(qPrintable(instrument.name))
            << instrument.name << (instrument.name == QLatin1String("bass2") ? 5 : 1)
            << (instrument.name == QLatin1String("balalaika") ? 5 : 4);
    }
}

// Every shape can be held by one hand: frets the page reaches, within four adjacent frets (five
// on the balalaika), at most four fingers with a barre counting once. The photographs show five
// frets, so no shape may lose a finger beyond their window either.
void TestChordData::fingering()
{
    QFETCH(QString, instrument);
    QFETCH(int, lowestHeldFret);
    QFETCH(int, adjacentFrets);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    // The empty map means that no shape is excused: a voicing that sounds right but cannot be held
    // fails here even if it is listed for harmony.
    const QStringList failures = unlistedFaults(QMap<int, QString>(), [&](int index) {
        return fingeringFaults(chordInstrument.chords.at(index), lowestHeldFret, chordInstrument.highestFret,
                               adjacentFrets);
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; "))));
}

void TestChordData::reachOfAShape_data()
{
    QTest::addColumn<QVector<int>>("chord");
    QTest::addColumn<int>("adjacentFrets");
    QTest::addColumn<QString>("faults");
    QTest::newRow("four frets") << cellValues("x 1 3 2 4") << 4 << "";
    // The muted string is ignored, and 6 - 2 = 4 is not less than the four frets allowed. Four
    // fingers are enough for the shape, so the span is the only complaint expected.
    QTest::newRow("five frets where four are allowed") << cellValues("x 6 3 2 3") << 4 << "frets 2 to 6";
    // The open strings do not count as fret 0. Were they included, the span would be 0 to 5 and
    // the shape would fail.
    QTest::newRow("open strings reach nowhere") << cellValues("0 5 2 0 0") << 4 << "";
    QTest::newRow("five frets on a short neck") << cellValues("3 7 4") << 5 << "";
    // The same limit one size up: 6 - 1 = 5 reaches the five frets allowed, while 7 - 3 = 4 in the
    // row above stays below.
    QTest::newRow("six frets on a short neck") << cellValues("1 6 3") << 5 << "frets 1 to 6";
}

// The reach the fingering check allows, on shapes a player can or cannot span.
void TestChordData::reachOfAShape()
{
    QFETCH(QVector<int>, chord);
    QFETCH(int, adjacentFrets);
    QFETCH(QString, faults);
    // Frets 1 to 11 take in all values used in the rows, so the reach limits stay silent and the
    // text depends on the span.
    QCOMPARE(fingeringFaults(chord, 1, 11, adjacentFrets), faults);
}

void TestChordData::fingerCount_data()
{
    QTest::addColumn<QVector<int>>("chord");
    QTest::addColumn<int>("fingers");
    QTest::newRow("open strings take none") << cellValues("0 0 0 0 0 0") << 0;
    QTest::newRow("one per held string") << cellValues("0 2 2 1 0 0") << 3;
    QTest::newRow("full barre") << cellValues("1 3 3 2 1 1") << 4;
    // Three strings at fret 4 share the barre and the three higher ones take a finger each: 6 - 3
    // + 1 = 4, the most a hand is allowed.
    QTest::newRow("barre under higher frets") << cellValues("4 6 6 5 4 4") << 4;
    // The second string at fret 1 lies on the far side of the open string and needs its own
    // finger; the barre covers the last three.
    QTest::newRow("open string breaks the barre") << cellValues("x 1 0 1 1 1") << 2;
    QTest::newRow("silent string breaks the barre") << cellValues("1 x 1") << 2;
    QTest::newRow("barre only at the lowest fret") << cellValues("x 3 3 3 5") << 2;
    // Two neighbouring strings at fret 3 still count as two fingers, because the saving is allowed
    // only at the lowest held fret, here 2.
    QTest::newRow("higher pair is no barre") << cellValues("x 2 3 3") << 3;
    // The lowest fret, 2, occurs once, so nothing is saved. Five is over the limit of four, which
    // makes fingeringFaults reject the shape.
    QTest::newRow("five held, no barre") << cellValues("x 6 3 2 3 3") << 5;
    // The strings at 13 lie above the barre and do not interrupt it: 4 - 2 + 1 = 3.
    QTest::newRow("bass2 barre at 12") << cellValues("13 12 13 12") << 3;
}

// The finger count the fingering check relies on, on shapes whose count a player knows.
void TestChordData::fingerCount()
{
    QFETCH(QVector<int>, chord);
    QFETCH(int, fingers);
    QCOMPARE(fingersFor(chord), fingers);
}

void TestChordData::mendedVoicings_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("given");
    QTest::addColumn<QVector<int>>("mended");
    for (const TestSupport::MendedChordCell& cell : TestSupport::mendedChordCells()) {
        // The instrument and chord label make up the row name, so a failing cell can be found from
        // the test output alone.
        QTest::addRow("%s %s", cell.instrument, qPrintable(chordLabel(cell.index)))
            << QString::fromLatin1(cell.instrument) << cell.index << cellValues(cell.given) << cellValues(cell.mended);
    }
}

// The table holds the mended voicing, which keeps every promise of its name, where the given
// one broke one.
void TestChordData::mendedVoicings()
{
    QFETCH(QString, instrument);
    QFETCH(int, index);
    QFETCH(QVector<int>, given);
    QFETCH(QVector<int>, mended);

    const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
    // Comes first because the checks below judge the row's own vectors; this line is what connects
    // them with the table in use.
    QCOMPARE(chordInstrument.chords.at(index), mended);
    const QString mendedProblem = promiseFaults(chordInstrument, index, mended);
    QVERIFY2(mendedProblem.isEmpty(), qPrintable(mendedProblem));
    // Keeps the list honest: an entry whose given shape already sounded right would fail.
    // promiseFaults looks at tones only, so a shape that was merely hard to finger does not
    // qualify for this list.
    QVERIFY(!promiseFaults(chordInstrument, index, given).isEmpty());
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the generated moc
// code has to be included below, after the class is complete.
STRUMBRELLA_TEST_MAIN(TestChordData)
#include "tst_ChordData.moc"
