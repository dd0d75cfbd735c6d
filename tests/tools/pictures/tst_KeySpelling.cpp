// The names written on the piano's keyboard pictures: black keys named the way the chords
// sharing a picture spell them, so F sharp minor never reads G flat, A, D flat.
#include "pictures/KeySpelling.h"

#include <TestMain.h>

#include <QMMusic/chords/ChordTables.h>

#include <algorithm>

namespace {

const QStringList Roots = {"A", "A b", "B", "B b", "C", "D", "D b", "E", "E b", "F", "G", "G b"};
const QStringList Types = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};

int chordIndex(const QString& root, const QString& type)
{
    return Roots.indexOf(root) * QMMusic::ChordTypeCount + Types.indexOf(type);
}

// "F#" and "Bb" written with the signs the pictures use.
QString signs(QString name)
{
    const QString letter = name.left(1);
    return letter + name.mid(1).replace(QLatin1Char('#'), KeySpelling::sharpSign())
                        .replace(QLatin1Char('b'), KeySpelling::flatSign());
}

QStringList sortedNames(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        result.append(signs(name));
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

class TestKeySpelling : public QObject
{
    Q_OBJECT

private slots:
    void picturesNameTheKeysAsTheirChordsDo_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("F sharp minor") << "G b" << "m" << QStringList({"F#", "A", "C#"});
        QTest::newRow("D flat major") << "D b" << "" << QStringList({"Db", "F", "Ab"});
        QTest::newRow("A major") << "A" << "" << QStringList({"A", "C#", "E"});
        QTest::newRow("B major") << "B" << "" << QStringList({"B", "D#", "F#"});
        QTest::newRow("E flat major") << "E b" << "" << QStringList({"Eb", "G", "Bb"});
        QTest::newRow("A flat seventh") << "A b" << "7" << QStringList({"Ab", "C", "Eb", "Gb"});
        QTest::newRow("B flat minor") << "B b" << "m" << QStringList({"Bb", "Db", "F"});
        QTest::newRow("C sharp minor") << "D b" << "m" << QStringList({"C#", "E", "G#"});
        QTest::newRow("E ninth") << "E" << "9" << QStringList({"E", "G#", "B", "D", "F#"});
        // C, E and A flat augmented share one picture: two of the three spell G sharp.
        QTest::newRow("C augmented") << "C" << "aug" << QStringList({"C", "E", "G#"});
        QTest::newRow("A flat augmented") << "A b" << "aug" << QStringList({"C", "E", "G#"});
        // Six sharps or six flats: the spelling without E sharp, B sharp, C flat, F flat wins,
        // and where both have none, the sharp.
        QTest::newRow("G flat major") << "G b" << "" << QStringList({"F#", "A#", "C#"});
        QTest::newRow("G flat major seventh") << "G b" << "maj7" << QStringList({"Gb", "Bb", "Db", "F"});
        QTest::newRow("G flat seventh") << "G b" << "7" << QStringList({"F#", "A#", "C#", "E"});
        QTest::newRow("E flat minor") << "E b" << "m" << QStringList({"D#", "F#", "A#"});
        QTest::newRow("E flat minor sixth") << "E b" << "m6" << QStringList({"Eb", "Gb", "Bb", "C"});
    }

    void picturesNameTheKeysAsTheirChordsDo()
    {
        QFETCH(QString, root);
        QFETCH(QString, type);
        QFETCH(QStringList, names);
        const QMMusic::ChordInstrument& piano = *QMMusic::chordInstrument(QStringLiteral("piano"));
        const QVector<int>& flags = piano.chords.at(chordIndex(root, type));
        const QStringList keyNames = KeySpelling::pictureKeyNames(piano, QMMusic::pianoKeyCode(flags));
        QCOMPARE(keyNames.size(), 12);
        QStringList pressed;
        for (int key = 0; key < flags.size(); ++key) {
            if (flags.at(key) == 0 && !pressed.contains(keyNames.at(key % 12)))
                pressed.append(keyNames.at(key % 12));
        }
        std::sort(pressed.begin(), pressed.end());
        QCOMPARE(pressed, sortedNames(names));
    }

    // Each tone is spelled from the root by its interval, whatever that takes.
    void chordsSpellTheirTonesByInterval_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("names");  // C to B
        QTest::newRow("C diminished seventh") << "C" << "dim" << QStringList({"C", "Eb", "Gb", "Bbb"});
        QTest::newRow("E augmented") << "E" << "aug" << QStringList({"B#", "E", "G#"});
        QTest::newRow("D sus4") << "D" << "sus4" << QStringList({"D", "G", "A"});
        QTest::newRow("F sharp major seventh") << "G b" << "maj7" << QStringList({"Db", "F", "Gb", "Bb"});
    }

    void chordsSpellTheirTonesByInterval()
    {
        QFETCH(QString, root);
        QFETCH(QString, type);
        QFETCH(QStringList, names);
        const int index = chordIndex(root, type);
        const QString code = QMMusic::pianoKeyCode(QMMusic::chordInstrument(QStringLiteral("piano"))->chords.at(index));
        QVector<int> pitchClasses;
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
            if (code.at(pitchClass) == QLatin1Char('0'))
                pitchClasses.append(pitchClass);
        }
        QStringList expected;
        for (const QString& name : names)
            expected.append(signs(name));
        QCOMPARE(KeySpelling::chordSpelling(index, pitchClasses).values(), expected);
    }
};

STRUMBRELLA_TEST_MAIN(TestKeySpelling)
#include "tst_KeySpelling.moc"
