// How a chord name spells its tones: the root as the name writes it, every other tone from the
// root by its interval, whatever signs that takes, so enharmonic chords that press the same keys
// still read differently.
#include <TestMain.h>

#include <QMMusic/chords/ChordSpelling.h>

using QMMusic::ChordSpelling;

namespace {

// The pitch class (0 = C) a note name such as "F#", "Bbb" or "E#" stands for.
int pitchClassOf(const QString& name)
{
    static const int letterPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    int pitch = letterPitch[name.at(0).toLatin1() - 'A'];
    for (const QChar sign : name.mid(1))
        pitch += sign == QLatin1Char('#') ? 1 : -1;
    return ((pitch % 12) + 12) % 12;
}

}  // namespace

class TestChordSpelling : public QObject
{
    Q_OBJECT

private slots:
    void chordsSpellTheirTonesFromTheirRoot_data()
    {
        QTest::addColumn<QString>("chord");
        QTest::addColumn<QStringList>("tones");
        // Enharmonic chords press the same keys and are named differently.
        QTest::newRow("C sharp seventh") << "C #7" << QStringList({"C#", "E#", "G#", "B"});
        QTest::newRow("D flat seventh") << "D b7" << QStringList({"Db", "F", "Ab", "Cb"});
        QTest::newRow("E flat minor") << "E bm" << QStringList({"Eb", "Gb", "Bb"});
        QTest::newRow("D sharp minor") << "D #m" << QStringList({"D#", "F#", "A#"});
        QTest::newRow("G flat major") << "G b" << QStringList({"Gb", "Bb", "Db"});
        QTest::newRow("F sharp major") << "F #" << QStringList({"F#", "A#", "C#"});
        QTest::newRow("A sharp minor") << "A #m" << QStringList({"A#", "C#", "E#"});
        QTest::newRow("B flat minor") << "B bm" << QStringList({"Bb", "Db", "F"});
        QTest::newRow("G sharp seventh") << "G #7" << QStringList({"G#", "B#", "D#", "F#"});
        QTest::newRow("A flat seventh") << "A b7" << QStringList({"Ab", "C", "Eb", "Gb"});
        // Every type, and the signs a rare root needs.
        QTest::newRow("C major") << "C" << QStringList({"C", "E", "G"});
        QTest::newRow("E augmented") << "Eaug" << QStringList({"E", "G#", "B#"});
        QTest::newRow("C diminished seventh") << "Cdim" << QStringList({"C", "Eb", "Gb", "Bbb"});
        QTest::newRow("B flat minor sixth") << "B bm6" << QStringList({"Bb", "Db", "F", "G"});
        QTest::newRow("B sharp minor sixth") << "B #m6" << QStringList({"B#", "D#", "F##", "G##"});
        QTest::newRow("F flat major") << "F b" << QStringList({"Fb", "Ab", "Cb"});
        QTest::newRow("E sixth") << "E6" << QStringList({"E", "G#", "B", "C#"});
        QTest::newRow("G flat major seventh") << "G bmaj7" << QStringList({"Gb", "Bb", "Db", "F"});
        QTest::newRow("C flat minor seventh") << "C bm7" << QStringList({"Cb", "Ebb", "Gb", "Bbb"});
        QTest::newRow("E flat ninth") << "E b9" << QStringList({"Eb", "G", "Bb", "Db", "F"});
        QTest::newRow("A ninth") << "A9" << QStringList({"A", "C#", "E", "G", "B"});
        QTest::newRow("D suspended fourth") << "Dsus4" << QStringList({"D", "G", "A"});
        QTest::newRow("E sharp suspended fourth") << "E #sus4" << QStringList({"E#", "A#", "B#"});
    }

    // Each tone's key gets its name, and no other key a name.
    void chordsSpellTheirTonesFromTheirRoot()
    {
        QFETCH(QString, chord);
        QFETCH(QStringList, tones);
        const ChordSpelling spelling(chord);
        QVERIFY(spelling.isValid());
        QStringList named;
        for (const QString& tone : tones)
            named.append(spelling.toneName(pitchClassOf(tone)));
        QCOMPARE(named, tones);
        int others = 0;
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
            others += spelling.toneName(pitchClass).isEmpty() ? 0 : 1;
        QCOMPARE(others, tones.size());
    }

    void textsThatAreNoChordNameSpellNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("no letter") << "#7";
        QTest::newRow("not a note letter") << "H7";
        QTest::newRow("sign without its blank") << "C#7";
        QTest::newRow("unknown type") << "Cminor";
        QTest::newRow("lower case") << "c";
    }

    void textsThatAreNoChordNameSpellNothing()
    {
        QFETCH(QString, text);
        const ChordSpelling spelling(text);
        QVERIFY(!spelling.isValid());
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
            QVERIFY(spelling.toneName(pitchClass).isEmpty());
    }

    // A key outside the chord (or of a text that is no chord) is named as the sample files name
    // it: the letter, and a sharp for a black key.
    void keysOutsideTheChordReadAsSharps_data()
    {
        QTest::addColumn<QString>("chord");
        QTest::addColumn<int>("pitchClass");
        QTest::addColumn<QString>("name");
        QTest::newRow("tone of the chord") << "D b" << 1 << "Db";
        QTest::newRow("black key outside") << "D b" << 3 << "D#";
        QTest::newRow("white key outside") << "D b" << 11 << "B";
        QTest::newRow("no chord") << "" << 10 << "A#";
        QTest::newRow("no chord, C") << "" << 0 << "C";
    }

    void keysOutsideTheChordReadAsSharps()
    {
        QFETCH(QString, chord);
        QFETCH(int, pitchClass);
        QFETCH(QString, name);
        QCOMPARE(ChordSpelling(chord).keyName(pitchClass), name);
    }
};

STRUMBRELLA_TEST_MAIN(TestChordSpelling)
#include "tst_ChordSpelling.moc"
