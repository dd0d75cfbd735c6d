#include <TestMain.h>

#include <QMMusic/chords/ChordTables.h>

#include <QSet>

using QMMusic::ChordInstrument;

namespace {

const ChordInstrument& instrumentNamed(const QString& name)
{
    const ChordInstrument* instrument = QMMusic::chordInstrument(name);
    if (!instrument)
        qFatal("no chord instrument %s", qPrintable(name));
    return *instrument;
}

// "x 0 2 2" -> {-1, 0, 2, 2}
QVector<int> values(const char* text)
{
    QVector<int> result;
    for (const QString& token : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.append(token == QLatin1String("x") ? -1 : token.toInt());
    return result;
}

// "E2 - Cd4" -> {"guitar_440_E2.mp3", "", "guitar_440_Cd4.mp3"}, spelled out here on purpose
// rather than through the library's own naming.
QStringList sampleFiles(const char* word, const char* notes)
{
    QStringList result;
    for (const QString& note : QString::fromLatin1(notes).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        result.append(note == QLatin1String("-") ? QString()
                                                 : QLatin1String(word) + QLatin1String("_440_") + note
                                                       + QLatin1String(".mp3"));
    }
    return result;
}

QVector<int> indices(std::initializer_list<int> list)
{
    return QVector<int>(list);
}

// Pitch class of each root index, and the pitch classes of each chord type above its root.
const int RootPitchClass[QMMusic::RootCount] = {9, 8, 11, 10, 0, 2, 1, 4, 3, 5, 7, 6};
const char* const RootText[QMMusic::RootCount] = {"A", "A b", "B", "B b", "C", "D", "D b", "E", "E b", "F", "G", "G b"};
const char* const TypeText[QMMusic::ChordTypeCount] = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};
const QVector<int> TypeIntervals[QMMusic::ChordTypeCount] = {
    {0, 4, 7},     {0, 3, 7},     {0, 4, 8},     {0, 3, 6, 9},     {0, 4, 7, 9},  {0, 3, 7, 9},
    {0, 4, 7, 10}, {0, 4, 7, 11}, {0, 3, 7, 10}, {0, 2, 4, 7, 10}, {0, 5, 7},
};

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
    QVector<int> notes;
    for (int string = 0; string < chord.size(); ++string) {
        if (chord.at(string) >= 0)
            notes.append(instrument.openNotes.at(string) + chord.at(string));
    }
    return notes;
}

// Empty when the chord sounds only notes of the named chord, holds its root and every note
// of the chord but the fifth; otherwise what is wrong. The two flags excuse a missing root and
// a missing third, sixth, seventh or ninth.
QString harmonyProblem(const ChordInstrument& instrument, int index, const QVector<int>& chord, bool rootMayBeMissing,
                       bool mayBeIncomplete)
{
    const int root = RootPitchClass[index / QMMusic::ChordTypeCount];
    const QVector<int>& allowed = TypeIntervals[index % QMMusic::ChordTypeCount];
    QSet<int> sounding;
    QStringList problems;
    for (int note : soundingNotes(instrument, chord)) {
        const int interval = ((note - root) % 12 + 12) % 12;
        sounding.insert(interval);
        if (!allowed.contains(interval))
            problems << QStringLiteral("%1 is not in the chord").arg(QMMusic::noteName(note));
    }
    if (!rootMayBeMissing && !sounding.contains(0))
        problems << QStringLiteral("no root");
    for (int interval : allowed) {
        if (interval != 0 && interval != 7 && !mayBeIncomplete && !sounding.contains(interval))
            problems << QStringLiteral("interval %1 missing").arg(interval);
    }
    return problems.join(QStringLiteral(", "));
}

}  // namespace

class TestChordData : public QObject
{
    Q_OBJECT

private slots:
    void instruments_data();
    void instruments();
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
    void every919PicturesResolve();
    void sharedVoicings_data();
    void sharedVoicings();
    void harmony_data();
    void harmony();
    void mendedVoicings_data();
    void mendedVoicings();
};

void TestChordData::instruments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sampleWord");
    QTest::addColumn<QString>("openNotes");
    QTest::addColumn<int>("highestFret");
    QTest::addColumn<bool>("hasPictures");
    // In the order every caller iterates them.
    QTest::newRow("guitar") << "guitar" << "guitar" << "E2 A2 D3 G3 B3 E4" << 8 << true;
    QTest::newRow("piano") << "piano" << "piano"
                           << "C3 Cd3 D3 Dd3 E3 F3 Fd3 G3 Gd3 A3 Ad3 B3 C4 Cd4 D4 Dd4 E4 F4 Fd4 G4 Gd4 A4 Ad4 B4" << 0
                           << true;
    QTest::newRow("ukulele") << "ukulele" << "ukulele" << "G4 C4 E4 A4" << 8 << true;
    QTest::newRow("mandolin") << "mandolin" << "mandolin" << "G3 D4 A4 E5" << 8 << true;
    QTest::newRow("banjo, short string first") << "banjo" << "banjo" << "G4 D3 G3 B3 D4" << 11 << true;
    QTest::newRow("bass, no pictures") << "bass" << "bass" << "E1 A1 D2 G2" << 8 << false;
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

    const ChordInstrument& instrument = instrumentNamed(name);
    QCOMPARE(instrument.name, name);
    QCOMPARE(instrument.sampleWord, sampleWord);
    QStringList notes;
    for (int note : instrument.openNotes)
        notes << QMMusic::noteName(note);
    QCOMPARE(notes.join(QLatin1Char(' ')), openNotes);
    QCOMPARE(instrument.highestFret, highestFret);
    QCOMPARE(instrument.hasPictures, hasPictures);
    QCOMPARE(instrument.isPiano(), name == QLatin1String("piano"));
}

void TestChordData::instrumentOrderAndUnknownNames()
{
    QStringList names;
    for (const ChordInstrument& instrument : QMMusic::chordInstruments())
        names << instrument.name;
    QCOMPARE(names, QStringList({"guitar", "piano", "ukulele", "mandolin", "banjo", "bass", "bass2", "balalaika"}));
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
    QTest::newRow("B below the octave step") << 59 << "B3";
    QTest::newRow("A4") << 69 << "A4";
    QTest::newRow("A sharp 4") << 70 << "Ad4";
    QTest::newRow("lowest bass string") << 28 << "E1";
    QTest::newRow("highest mandolin sample") << 84 << "C6";
    QTest::newRow("lowest MIDI note") << 0 << "C-1";
}

void TestChordData::noteNames()
{
    QFETCH(int, midiNote);
    QFETCH(QString, name);
    QCOMPARE(QMMusic::noteName(midiNote), name);
    QCOMPARE(QMMusic::noteNumber(name), midiNote);
}

void TestChordData::noteNumbersRoundTrip()
{
    for (int note = 0; note < 128; ++note)
        QCOMPARE(QMMusic::noteNumber(QMMusic::noteName(note)), note);
}

void TestChordData::invalidNoteNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("flat spelling") << "Db4";
    QTest::newRow("sharp sign") << "C#4";
    QTest::newRow("E sharp") << "Ed4";
    QTest::newRow("B sharp") << "Bd3";
    QTest::newRow("lower case") << "c4";
    QTest::newRow("no octave") << "Cd";
    QTest::newRow("not a letter") << "H4";
    QTest::newRow("trailing blank") << "C4 ";
    QTest::newRow("below MIDI 0") << "B-2";
}

void TestChordData::invalidNoteNames()
{
    QFETCH(QString, name);
    QCOMPARE(QMMusic::noteNumber(name), -1);
}

void TestChordData::noteFrequencies_data()
{
    QTest::addColumn<int>("midiNote");
    QTest::addColumn<double>("concertPitch");
    QTest::addColumn<double>("frequency");
    QTest::newRow("A4") << 69 << 440.0 << 440.0;
    QTest::newRow("A3") << 57 << 440.0 << 220.0;
    QTest::newRow("E1") << 28 << 440.0 << 41.2034;
    QTest::newRow("C6") << 84 << 440.0 << 1046.502;
    QTest::newRow("A4 at 415") << 69 << 415.0 << 415.0;
    QTest::newRow("A5 at 442") << 81 << 442.0 << 884.0;
}

void TestChordData::noteFrequencies()
{
    QFETCH(int, midiNote);
    QFETCH(double, concertPitch);
    QFETCH(double, frequency);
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
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("guitar open") << "guitar" << 0 << 0 << "guitar_440_E2.mp3";
    QTest::newRow("guitar fret 8") << "guitar" << 0 << 8 << "guitar_440_C3.mp3";
    QTest::newRow("guitar top string fret 8") << "guitar" << 5 << 8 << "guitar_440_C5.mp3";
    QTest::newRow("guitar fret 9") << "guitar" << 0 << 9 << "";
    QTest::newRow("guitar muted") << "guitar" << 0 << -1 << "";
    QTest::newRow("guitar other negative") << "guitar" << 3 << -2 << "";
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
    QTest::newRow("bass2 G fret 13") << "bass2" << 3 << 13 << "bass_440_Gd3.mp3";
    QTest::newRow("bass2 fret 14") << "bass2" << 3 << 14 << "";
    QTest::newRow("bass2 muted") << "bass2" << 0 << -1 << "";
    QTest::newRow("balalaika E fret 9") << "balalaika" << 1 << 9 << "balalaika_440_Cd5.mp3";
    QTest::newRow("balalaika A fret 9") << "balalaika" << 2 << 9 << "balalaika_440_Fd5.mp3";
    QTest::newRow("balalaika fret 10") << "balalaika" << 2 << 10 << "";
    QTest::newRow("balalaika muted") << "balalaika" << 0 << -1 << "";
    QTest::newRow("piano lowest key") << "piano" << 0 << 0 << "piano_440_C3.mp3";
    QTest::newRow("piano highest key") << "piano" << 23 << 0 << "piano_440_B4.mp3";
    QTest::newRow("piano flag 1") << "piano" << 9 << 1 << "";
    QTest::newRow("piano not pressed") << "piano" << 9 << -1 << "";
}

void TestChordData::fretRule()
{
    QFETCH(QString, instrument);
    QFETCH(int, string);
    QFETCH(int, value);
    QFETCH(QString, fileName);
    QCOMPARE(QMMusic::stringSampleFileName(instrumentNamed(instrument), string, value), fileName);
}

void TestChordData::reachableSamples_data()
{
    QTest::addColumn<QString>("instrument");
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

    const ChordInstrument& chordInstrument = instrumentNamed(instrument);
    const QStringList files = QMMusic::reachableSampleFileNames(chordInstrument);
    QCOMPARE(files.size(), count);
    QCOMPARE(files.first(), lowest);
    QCOMPARE(files.last(), highest);
    // Every semitone in between, each once.
    const QVector<int> notes = QMMusic::reachableNotes(chordInstrument);
    QCOMPARE(notes.size(), count);
    for (int k = 1; k < notes.size(); ++k)
        QCOMPARE(notes.at(k), notes.at(k - 1) + 1);

    // Every sample a chord of the table asks for is among them.
    for (const QVector<int>& chord : chordInstrument.chords) {
        for (const QString& file : QMMusic::chordSampleFileNames(chordInstrument, chord)) {
            if (!file.isEmpty())
                QVERIFY2(files.contains(file), qPrintable(file));
        }
    }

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
    QCOMPARE(files.size(), 178);
    // The two bass pages share their files; the open-position page needs a subset.
    const QStringList bass = QMMusic::reachableSampleFileNames(instrumentNamed(QStringLiteral("bass")));
    const QStringList bass2 = QMMusic::reachableSampleFileNames(instrumentNamed(QStringLiteral("bass2")));
    QCOMPARE(bass2.mid(0, bass.size()), bass);
}

void TestChordData::chordSamples_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("chord");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("guitar A") << "guitar" << 0 << values("0 0 2 2 2 0")
                              << sampleFiles("guitar", "E2 A2 E3 A3 Cd4 E4");
    QTest::newRow("guitar A maj7") << "guitar" << 7 << values("0 0 2 1 2 0")
                                   << sampleFiles("guitar", "E2 A2 E3 Gd3 Cd4 E4");
    QTest::newRow("guitar A m7") << "guitar" << 8 << values("0 0 2 0 1 0")
                                 << sampleFiles("guitar", "E2 A2 E3 G3 C4 E4");
    QTest::newRow("guitar A b aug") << "guitar" << 13 << values("x x 2 1 1 0")
                                    << sampleFiles("guitar", "- - E3 Gd3 C4 E4");
    QTest::newRow("guitar C") << "guitar" << 44 << values("3 3 2 0 1 0") << sampleFiles("guitar", "G2 C3 E3 G3 C4 E4");
    QTest::newRow("guitar C 7") << "guitar" << 50 << values("0 3 2 3 1 0")
                                << sampleFiles("guitar", "E2 C3 E3 Ad3 C4 E4");
    QTest::newRow("guitar D b sus4, fret 7") << "guitar" << 76 << values("4 4 6 6 7 4")
                                             << sampleFiles("guitar", "Gd2 Cd3 Gd3 Cd4 Fd4 Gd4");
    QTest::newRow("ukulele A, same file twice") << "ukulele" << 0 << values("2 1 0 0")
                                                << sampleFiles("ukulele", "A4 Cd4 E4 A4");
    QTest::newRow("ukulele A b aug") << "ukulele" << 13 << values("1 0 0 3") << sampleFiles("ukulele", "Gd4 C4 E4 C5");
    QTest::newRow("ukulele C") << "ukulele" << 44 << values("0 0 0 3") << sampleFiles("ukulele", "G4 C4 E4 C5");
    QTest::newRow("mandolin A") << "mandolin" << 0 << values("2 2 4 0") << sampleFiles("mandolin", "A3 E4 Cd5 E5");
    QTest::newRow("mandolin B") << "mandolin" << 22 << values("x 1 2 2") << sampleFiles("mandolin", "- Dd4 B4 Fd5");
    QTest::newRow("mandolin G b 6, highest note") << "mandolin" << 125 << values("6 4 6 6")
                                                  << sampleFiles("mandolin", "Cd4 Fd4 Dd5 Ad5");
    QTest::newRow("banjo A") << "banjo" << 0 << values("x 2 2 2 2") << sampleFiles("banjo", "- E3 A3 Cd4 E4");
    QTest::newRow("banjo G, open") << "banjo" << 110 << values("0 0 0 0 0") << sampleFiles("banjo", "G4 D3 G3 B3 D4");
    QTest::newRow("banjo D b maj7") << "banjo" << 73 << values("x x 1 1 3") << sampleFiles("banjo", "- - Gd3 C4 F4");
    QTest::newRow("bass A") << "bass" << 0 << values("0 4 2 2") << sampleFiles("bass", "E1 Cd2 E2 A2");
    QTest::newRow("bass B") << "bass" << 22 << values("2 2 1 x") << sampleFiles("bass", "Fd1 B1 Dd2 -");
    QTest::newRow("bass2 A") << "bass2" << 0 << values("9 7 7 6") << sampleFiles("bass", "Cd2 E2 A2 Cd3");
    QTest::newRow("bass2 A b m7") << "bass2" << 19 << values("x 9 6 8") << sampleFiles("bass", "- Fd2 Gd2 Dd3");
    QTest::newRow("bass2 G") << "bass2" << 110 << values("7 10 9 7") << sampleFiles("bass", "B1 G2 B2 D3");
    QTest::newRow("bass2 D 9, fret 12") << "bass2" << 64 << values("10 12 10 11")
                                        << sampleFiles("bass", "D2 A2 C3 Fd3");
    QTest::newRow("balalaika A") << "balalaika" << 0 << values("5 0 4") << sampleFiles("balalaika", "A4 E4 Cd5");
    QTest::newRow("balalaika A maj7") << "balalaika" << 7 << values("0 4 4")
                                      << sampleFiles("balalaika", "E4 Gd4 Cd5");
    QTest::newRow("balalaika A m7") << "balalaika" << 8 << values("0 0 3") << sampleFiles("balalaika", "E4 E4 C5");
    QTest::newRow("balalaika G b sus4") << "balalaika" << 131 << values("2 2 4")
                                        << sampleFiles("balalaika", "Fd4 Fd4 Cd5");
}

void TestChordData::chordSamples()
{
    QFETCH(QString, instrument);
    QFETCH(int, index);
    QFETCH(QVector<int>, chord);
    QFETCH(QStringList, files);

    const ChordInstrument& chordInstrument = instrumentNamed(instrument);
    QCOMPARE(chordInstrument.chords.at(index), chord);
    QCOMPARE(QMMusic::chordSampleFileNames(chordInstrument, chord), files);
}

void TestChordData::pianoChords_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pressed");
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

    const ChordInstrument& piano = instrumentNamed(QStringLiteral("piano"));
    const QVector<int> flags = piano.chords.at(index);
    QCOMPARE(flags.size(), 24);
    const QStringList files = QMMusic::chordSampleFileNames(piano, flags);
    QCOMPARE(files.size(), 24);
    QStringList pressedNotes;
    for (int key = 0; key < 24; ++key) {
        QVERIFY(flags.at(key) == 0 || flags.at(key) == -1);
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
    for (const QVector<int>& flags : instrumentNamed(QStringLiteral("piano")).chords)
        ++chordsByKeyCount[flags.count(0)];
    QCOMPARE(chordsByKeyCount, (QMap<int, int>{{3, 48}, {4, 72}, {5, 12}}));
}

void TestChordData::pictureNames_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QVector<int>>("chord");
    QTest::addColumn<QStringList>("names");

    QVector<int> upperC(24, -1);
    upperC[12] = 0;
    QVector<int> bothC(24, -1);
    bothC[0] = 0;
    bothC[12] = 0;
    QVector<int> cMajor(24, -1);
    cMajor[0] = cMajor[4] = cMajor[7] = 0;

    QTest::newRow("guitar") << "guitar" << values("0 0 2 2 1 0") << QStringList{"guitar_002210.jpg"};
    QTest::newRow("muted string as X") << "guitar" << values("x 0 3 2 2 1") << QStringList{"guitar_X03221.jpg"};
    QTest::newRow("any negative as X") << "mandolin" << QVector<int>{-2, 0, 1, 2} << QStringList{"mandolin_X012.jpg"};
    QTest::newRow("two-digit frets") << "bass2" << values("9 11 9 10") << QStringList{"bass2_911910.jpg"};
    QTest::newRow("banjo short string first") << "banjo" << values("x 2 2 2 2") << QStringList{"banjo_X2222.jpg"};
    QTest::newRow("bass still named") << "bass" << values("0 4 2 2") << QStringList{"bass_0422.jpg"};
    QTest::newRow("piano C") << "piano" << cMajor
                             << QStringList{"piano_0XXX0XX0XXXX.jpg", "a_0XXX0XX0XXXX.png", "b_0XXX0XX0XXXX.png"};
    QTest::newRow("piano C only above") << "piano" << upperC
                                        << QStringList{"piano_0XXXXXXXXXXX.jpg", "a_0XXXXXXXXXXX.png",
                                                       "b_0XXXXXXXXXXX.png"};
    QTest::newRow("piano C in both octaves") << "piano" << bothC
                                             << QStringList{"piano_0XXXXXXXXXXX.jpg", "a_0XXXXXXXXXXX.png",
                                                            "b_0XXXXXXXXXXX.png"};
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
    QCOMPARE(QMMusic::chordPhotoFileName(instrument, chord), names.first());
    if (instrument == QLatin1String("piano")) {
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
    QTest::newRow("guitar") << "guitar" << 6 << 1539 << 70 << 382131 << -1 << 7;
    QTest::newRow("piano") << "piano" << 24 << -2676 << 2676 << -2296305 << -1 << 0;
    QTest::newRow("ukulele") << "ukulele" << 4 << 1023 << 0 << 181281 << 0 << 5;
    QTest::newRow("mandolin") << "mandolin" << 4 << 1039 << 6 << 181785 << -1 << 6;
    QTest::newRow("banjo") << "banjo" << 5 << 1076 << 104 << 268331 << -1 << 6;
    QTest::newRow("bass") << "bass" << 4 << 1039 << 6 << 168010 << -1 << 6;
    QTest::newRow("bass2") << "bass2" << 4 << 4039 << 10 << 667814 << -1 << 12;
    QTest::newRow("balalaika") << "balalaika" << 3 << 951 << 0 << 135540 << 0 << 7;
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

    const ChordInstrument& chordInstrument = instrumentNamed(instrument);
    QCOMPARE(chordInstrument.stringCount(), strings);
    QCOMPARE(chordInstrument.chords.size(), QMMusic::ChordCount);
    int actualSum = 0;
    int actualSilent = 0;
    int actualWeighted = 0;
    int actualLowest = 0;
    int actualHighest = 0;
    for (int index = 0; index < QMMusic::ChordCount; ++index) {
        const QVector<int>& chord = chordInstrument.chords.at(index);
        QCOMPARE(chord.size(), strings);
        const QStringList files = QMMusic::chordSampleFileNames(chordInstrument, chord);
        for (int string = 0; string < strings; ++string) {
            const int value = chord.at(string);
            actualSum += value;
            actualSilent += value == -1 ? 1 : 0;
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
    QTest::newRow("guitar") << "guitar" << 124 << 124;
    QTest::newRow("piano: photo, a_ and b_ per key code") << "piano" << 103 << 3 * 103;
    QTest::newRow("ukulele") << "ukulele" << 93 << 93;
    QTest::newRow("mandolin") << "mandolin" << 103 << 103;
    QTest::newRow("banjo") << "banjo" << 111 << 111;
    QTest::newRow("bass, no pictures") << "bass" << 103 << 0;
    QTest::newRow("bass2, two-digit codes stay distinct") << "bass2" << 104 << 104;
    QTest::newRow("balalaika") << "balalaika" << 75 << 75;
}

void TestChordData::distinctVoicingsAndPictures()
{
    QFETCH(QString, instrument);
    QFETCH(int, voicings);
    QFETCH(int, pictures);

    const ChordInstrument& chordInstrument = instrumentNamed(instrument);
    QSet<QString> distinct;
    for (const QVector<int>& chord : chordInstrument.chords) {
        QStringList cells;
        for (int value : chord)
            cells << QString::number(value);
        distinct.insert(cells.join(QLatin1Char(' ')));
    }
    QCOMPARE(distinct.size(), voicings);
    QCOMPARE(QMMusic::chordTablePictureFileNames(chordInstrument).size(), pictures);
}

void TestChordData::every919PicturesResolve()
{
    QSet<QString> pictures;
    int total = 0;
    for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
        const QStringList names = QMMusic::chordTablePictureFileNames(instrument);
        total += names.size();
        for (const QString& name : names)
            pictures.insert(name);
    }
    QCOMPARE(total, 919);
    QCOMPARE(pictures.size(), 919);
    for (const QString& name : qAsConst(pictures))
        QVERIFY2(!name.startsWith(QLatin1String("bass_")), qPrintable(name));

    // Whatever a view of a page with pictures looks up for any of its chords is there.
    for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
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
    QTest::newRow("guitar A b aug, E aug") << "guitar" << indices({13, 79});
    QTest::newRow("guitar A b dim, D dim") << "guitar" << indices({14, 58});
    QTest::newRow("guitar B dim, F dim") << "guitar" << indices({25, 102});
    QTest::newRow("guitar B b aug, D aug") << "guitar" << indices({35, 57});
    QTest::newRow("guitar C dim, G b dim") << "guitar" << indices({47, 124});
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
    QTest::newRow("bass2 B 7, B 9") << "bass2" << indices({28, 31});
    QTest::newRow("balalaika B b, B b sus4") << "balalaika" << indices({33, 43});
}

void TestChordData::sharedVoicings()
{
    QFETCH(QString, instrument);
    QFETCH(QVector<int>, chordIndices);

    const ChordInstrument& chordInstrument = instrumentNamed(instrument);
    const QVector<int>& first = chordInstrument.chords.at(chordIndices.first());
    for (int index : chordIndices) {
        QCOMPARE(chordInstrument.chords.at(index), first);
        QCOMPARE(QMMusic::chordPictureFileNames(instrument, chordInstrument.chords.at(index)),
                 QMMusic::chordPictureFileNames(instrument, first));
    }
}

void TestChordData::harmony_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QVector<int>>("rootless");
    QTest::addColumn<QVector<int>>("incomplete");

    // Voicings that leave out the root, or a note other than the fifth, on purpose:
    // - guitar B 9, C 9, D b 9 on the upper strings without the root; B b 9 and E b 9 without the third;
    // - ukulele: four strings hold no five-note chord, so every ninth drops its root;
    // - mandolin and the open-position bass (the same shapes): rootless ninths on C, D, D b, E;
    //   ninths on A, A b, B, B b, G without the third, E b 9 without the seventh;
    // - banjo maj7 on A, B b, D b and ninths on A, A b, B, B b played from the third;
    // - second bass: B m6, C m6, E 9 leave the low string out; its ninths mostly sound as
    //   sevenths, A b m7 has no third;
    // - balalaika: three strings, two of them in unison, sound two or three notes of a chord.
    const QVector<int> ninths = indices({9, 20, 31, 42, 53, 64, 75, 86, 97, 108, 119, 130});
    QTest::newRow("guitar") << "guitar" << indices({31, 53, 75}) << indices({42, 97});
    QTest::newRow("piano") << "piano" << QVector<int>() << QVector<int>();
    QTest::newRow("ukulele") << "ukulele" << ninths << QVector<int>();
    QTest::newRow("mandolin") << "mandolin" << indices({53, 64, 75, 86}) << indices({9, 20, 31, 42, 97, 119});
    QTest::newRow("banjo") << "banjo" << indices({7, 9, 20, 31, 40, 42, 73}) << QVector<int>();
    QTest::newRow("bass") << "bass" << indices({53, 64, 75, 86}) << indices({9, 20, 31, 42, 97, 119});
    QTest::newRow("bass2") << "bass2" << indices({27, 49, 86})
                           << indices({9, 19, 20, 31, 42, 53, 64, 75, 86, 97, 108, 119, 130});
    QTest::newRow("balalaika")
        << "balalaika"
        << indices({2,  4,  5,  6,  7,  8,  9,  13, 15, 20, 23, 29, 30, 31, 34, 35, 38,
                    40, 41, 42, 45, 50, 51, 52, 53, 56, 58, 59, 60, 61, 62, 63, 64, 69,
                    70, 71, 72, 73, 75, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 130})
        << indices({3,   8,   9,   10,  14,  18,  20,  21,  22,  24,  25,  26,  29,  30,  31,  33,  36,  37,  39,
                    40,  41,  42,  43,  47,  48,  49,  52,  53,  55,  57,  68,  75,  80,  81,  83,  84,  85,  86,
                    97,  101, 102, 103, 105, 106, 107, 108, 110, 112, 113, 119, 120, 123, 124, 125, 128, 129, 131});
}

// Every chord sounds only notes of its name, its root and every note but the fifth, except
// the voicings listed above; a listed voicing must really lack what it is excused.
void TestChordData::harmony()
{
    QFETCH(QString, instrument);
    QFETCH(QVector<int>, rootless);
    QFETCH(QVector<int>, incomplete);

    const ChordInstrument& chordInstrument = instrumentNamed(instrument);
    QStringList failures;
    for (int index = 0; index < QMMusic::ChordCount; ++index) {
        const QVector<int>& chord = chordInstrument.chords.at(index);
        const bool listedRootless = rootless.contains(index);
        const bool listedIncomplete = incomplete.contains(index);
        const QString problem = harmonyProblem(chordInstrument, index, chord, listedRootless, listedIncomplete);
        if (!problem.isEmpty())
            failures << chordLabel(index) + QLatin1String(": ") + problem;
        if (listedRootless && harmonyProblem(chordInstrument, index, chord, false, true).isEmpty())
            failures << chordLabel(index) + QLatin1String(": listed as rootless, sounds its root");
        if (listedIncomplete && harmonyProblem(chordInstrument, index, chord, true, false).isEmpty())
            failures << chordLabel(index) + QLatin1String(": listed as incomplete, sounds every note");
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; "))));
}

void TestChordData::mendedVoicings_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("faulty");
    QTest::addColumn<QVector<int>>("mended");
    QTest::newRow("ukulele E sus4 without G sharp") << "ukulele" << 87 << values("1 4 5 2") << values("2 4 5 2");
    QTest::newRow("ukulele E b sus4 without G") << "ukulele" << 98 << values("0 3 4 1") << values("1 3 4 1");
    QTest::newRow("mandolin D b maj7 with its root") << "mandolin" << 73 << values("4 3 3 4") << values("5 3 4 4");
    QTest::newRow("bass D b maj7 with its root") << "bass" << 73 << values("4 3 3 4") << values("4 4 3 5");
    QTest::newRow("banjo B 6 with F sharp") << "banjo" << 26 << values("x 3 1 0 1") << values("x 4 1 0 1");
    QTest::newRow("banjo B b m7 with its seventh") << "banjo" << 41 << values("x 3 3 2 3") << values("x 6 3 2 3");
    QTest::newRow("banjo C 6 without D") << "banjo" << 48 << values("0 0 2 5 5") << values("0 2 2 1 2");
    QTest::newRow("banjo D b 6 without D sharp") << "banjo" << 70 << values("x 1 3 2 3") << values("x 6 3 2 3");
    QTest::newRow("banjo D b sus4 on its own root") << "banjo" << 76 << values("x 4 4 5 4") << values("x 4 1 2 4");
    QTest::newRow("banjo E b 7 without F") << "banjo" << 94 << values("x 3 3 2 5") << values("x 1 3 2 5");
    QTest::newRow("banjo E b m7 without G") << "banjo" << 96 << values("x 3 3 2 5") << values("x 4 3 2 1");
    QTest::newRow("bass2 B b 7 on its own root") << "bass2" << 39 << values("9 9 8 9") << values("6 8 6 7");
    QTest::newRow("balalaika B m6 without A") << "balalaika" << 27 << values("2 5 2") << values("4 7 5");
    QTest::newRow("balalaika B 7 without G sharp") << "balalaika" << 28 << values("2 4 2") << values("5 7 6");
    QTest::newRow("balalaika D b m7 without B b") << "balalaika" << 74 << values("0 0 1") << values("0 7 4");
    QTest::newRow("balalaika F sus4 without G") << "balalaika" << 109 << values("1 3 3") << values("1 6 3");
}

// The table holds the mended voicing, complete and with its root, and the harmony check
// would have caught the faulty one.
void TestChordData::mendedVoicings()
{
    QFETCH(QString, instrument);
    QFETCH(int, index);
    QFETCH(QVector<int>, faulty);
    QFETCH(QVector<int>, mended);

    const ChordInstrument& chordInstrument = instrumentNamed(instrument);
    QCOMPARE(chordInstrument.chords.at(index), mended);
    const QString mendedProblem = harmonyProblem(chordInstrument, index, mended, false, false);
    QVERIFY2(mendedProblem.isEmpty(), qPrintable(mendedProblem));
    QVERIFY(!harmonyProblem(chordInstrument, index, faulty, false, false).isEmpty());
}

STRUMBRELLA_TEST_MAIN(TestChordData)
#include "tst_ChordData.moc"
