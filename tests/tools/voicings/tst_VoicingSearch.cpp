#include <ChordCells.h>
#include <MendedChordCells.h>
#include <TestMain.h>

#include <voicings/ChordTones.h>
#include <voicings/Fingering.h>
#include <voicings/TableRewriter.h>
#include <voicings/VoicingSearch.h>

#include <QMMusic/chords/ChordTables.h>

using QMMusic::ChordInstrument;

namespace {

using TestSupport::cellValues;
using TestSupport::chordInstrumentNamed;

QVector<int> frets(int from, int to)
{
    QVector<int> result;
    for (int fret = from; fret <= to; ++fret)
        result.append(fret);
    return result;
}

const QString TwoTables = QStringLiteral(
    "const signed char bassChords[ChordCount][4] = {\n"
    "    // A {not a cell}\n"
    "    {0, 4, 2, 2}, {x, 3, 2, 2},\n"
    "};\n"
    "const signed char bass2Chords[ChordCount][4] = {\n"
    "    {9, 7, 7, 6},\n"
    "    // A b\n"
    "    {8, 6, 6, 8}, {7, 6, 6, 8},\n"
    "};\n");

}  // namespace

class TestVoicingSearch : public QObject
{
    Q_OBJECT

private slots:
    void fingering_data()
    {
        QTest::addColumn<QVector<int>>("shape");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("fingers");
        QTest::addColumn<bool>("fingerable");
        QTest::newRow("open strings") << cellValues("0 0 0") << 0 << 0 << true;
        QTest::newRow("E major") << cellValues("0 2 2 1 0 0") << 1 << 3 << true;
        QTest::newRow("barre F") << cellValues("1 3 3 2 1 1") << 2 << 4 << true;
        QTest::newRow("one barre only") << cellValues("x 1 3 3 3 1") << 2 << 4 << true;
        QTest::newRow("open string under the barre") << cellValues("x 1 0 1 1 1") << 0 << 2 << true;
        QTest::newRow("barre at a higher fret does not count") << cellValues("x 2 4 4 4") << 2 << 4 << true;
        QTest::newRow("six fingers") << cellValues("1 2 3 4 2 3") << 3 << 6 << false;
        QTest::newRow("five frets") << cellValues("x 6 3 2 3") << 4 << 4 << false;
        QTest::newRow("one held string") << cellValues("x x 7") << 0 << 1 << true;
    }

    void fingering()
    {
        QFETCH(QVector<int>, shape);
        QFETCH(int, span);
        QFETCH(int, fingers);
        QFETCH(bool, fingerable);
        QCOMPARE(Voicings::fretSpan(shape), span);
        QCOMPARE(Voicings::fingersNeeded(shape), fingers);
        QCOMPARE(Voicings::isFingerable(shape), fingerable);
    }

    void dampedStrings_data()
    {
        QTest::addColumn<QVector<int>>("shape");
        QTest::addColumn<int>("damped");
        QTest::newRow("silent bass side") << cellValues("x x 6 6 8") << 0;
        QTest::newRow("silent treble side") << cellValues("0 1 3 2 x") << 0;
        QTest::newRow("one between held strings") << cellValues("x 8 6 x 6") << 1;
        QTest::newRow("two together") << cellValues("2 x x 1") << 2;
        QTest::newRow("between an open and a held string") << cellValues("x 0 x 2 1 x") << 1;
        QTest::newRow("nothing sounds") << cellValues("x x x x") << 0;
    }

    void dampedStrings()
    {
        QFETCH(QVector<int>, shape);
        QFETCH(int, damped);
        QCOMPARE(Voicings::dampedStrings(shape), damped);
    }

    void stringChoices_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("string");
        QTest::addColumn<QVector<int>>("choices");
        QTest::newRow("guitar: silent, open, frets to 8") << "guitar" << 0 << (QVector<int>{-1, 0} + frets(1, 8));
        QTest::newRow("ukulele sounds every string") << "ukulele" << 3 << (QVector<int>{0} + frets(1, 8));
        QTest::newRow("banjo short string open or silent") << "banjo" << 0 << QVector<int>{-1, 0};
        QTest::newRow("banjo long string to 11") << "banjo" << 1 << (QVector<int>{-1, 0} + frets(1, 11));
        QTest::newRow("bass2 holds from the fifth fret") << "bass2" << 2 << (QVector<int>{-1, 0} + frets(5, 13));
        QTest::newRow("balalaika sounds every string") << "balalaika" << 2 << (QVector<int>{0} + frets(1, 9));
    }

    void stringChoices()
    {
        QFETCH(QString, instrument);
        QFETCH(int, string);
        QFETCH(QVector<int>, choices);
        const QVector<QVector<int>> all = Voicings::stringChoices(chordInstrumentNamed(instrument));
        QCOMPARE(all.size(), chordInstrumentNamed(instrument).stringCount());
        QCOMPARE(all.at(string), choices);
    }

    // The quick check the search uses and the one that explains a fault agree on every cell.
    void bothHarmonyChecksAgree()
    {
        for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
            for (int index = 0; index < QMMusic::ChordCount; ++index) {
                const QVector<int>& cell = instrument.chords.at(index);
                QVERIFY2(Voicings::keepsPromises(instrument, index, cell)
                             == Voicings::harmonyFaults(instrument, index, cell).isEmpty(),
                         qPrintable(instrument.name + QLatin1Char(' ') + QString::number(index)));
            }
        }
    }

    void searchChoosesTheMendedCells_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVector<int>>("given");
        QTest::addColumn<QVector<int>>("mended");
        for (const TestSupport::MendedChordCell& cell : TestSupport::mendedChordCells()) {
            if (cell.by != TestSupport::MendedBy::Search)
                continue;
            QTest::addRow("%s %d %s", cell.instrument, cell.index, qPrintable(Voicings::chordName(cell.index)))
                << QString::fromLatin1(cell.instrument) << cell.index << cellValues(cell.given)
                << cellValues(cell.mended);
        }
    }

    // Given the shape the tables were handed, the search still picks what the program plays.
    void searchChoosesTheMendedCells()
    {
        QFETCH(QString, instrument);
        QFETCH(int, index);
        QFETCH(QVector<int>, given);
        QFETCH(QVector<int>, mended);
        const ChordInstrument& chordInstrument = chordInstrumentNamed(instrument);
        QCOMPARE(Voicings::closestVoicing(chordInstrument, index, given), mended);
        QCOMPARE(chordInstrument.chords.at(index), mended);
    }

    void searchRanksItsCandidates_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVector<int>>("given");
        QTest::addColumn<QVector<int>>("chosen");
        // The root as lowest note outweighs the one-string mends 0 5 5 and 5 5 0.
        QTest::newRow("root lowest first") << "balalaika" << 10 << cellValues("0 5 0") << cellValues("5 5 5");
        // Without a voicing that has the root lowest, the one-string mend wins.
        QTest::newRow("then fewest strings changed") << "balalaika" << 85 << cellValues("0 0 2") << cellValues("0 3 5");
        // x 8 6 x 6 moves the hand less but leaves a string to damp between two held ones.
        QTest::newRow("then no string damped")
            << "banjo" << 41 << cellValues("x 3 3 2 3") << cellValues("x 8 6 6 6");
        QTest::newRow("a fine shape stays") << "guitar" << 44 << cellValues("x 3 2 0 1 0") << cellValues("x 3 2 0 1 0");
        QTest::newRow("silenced bass to put the root lowest")
            << "guitar" << 0 << cellValues("0 0 2 2 2 0") << cellValues("x 0 2 2 2 0");
        // Not even over five frets: E flat only at the A string's sixth, F and C flat on E at 1 and 7.
        QTest::newRow("nothing on three strings") << "balalaika" << 75 << cellValues("1 4 2") << QVector<int>();
    }

    void searchRanksItsCandidates()
    {
        QFETCH(QString, instrument);
        QFETCH(int, index);
        QFETCH(QVector<int>, given);
        QFETCH(QVector<int>, chosen);
        QCOMPARE(Voicings::closestVoicing(chordInstrumentNamed(instrument), index, given), chosen);
    }

    // Whatever still breaks its promise or its page's reach in the tables does so because no
    // voicing could keep it.
    void noCellLeftThatTheSearchCouldMend()
    {
        int unmendable = 0;
        for (const ChordInstrument& instrument : QMMusic::chordInstruments()) {
            if (instrument.isPiano())
                continue;
            for (int index = 0; index < QMMusic::ChordCount; ++index) {
                const QVector<int>& cell = instrument.chords.at(index);
                if (Voicings::keepsPromises(instrument, index, cell)
                    && Voicings::isFingerable(cell, Voicings::widestSpanOn(instrument)))
                    continue;
                ++unmendable;
                QVERIFY2(Voicings::closestVoicing(instrument, index, cell).isEmpty(),
                         qPrintable(instrument.name + QLatin1Char(' ') + QString::number(index)));
            }
        }
        QCOMPARE(unmendable, 1);
    }

    void rewriteReplacesOnlyTheCells()
    {
        QString source = TwoTables;
        QString error;
        QVERIFY(Voicings::rewriteCells(&source, QStringLiteral("bass2"),
                                       {{0, cellValues("x 12 10 11")}, {2, cellValues("5 5 5 5")}}, &error));
        QCOMPARE(source, QString(TwoTables)
                             .replace(QLatin1String("{9, 7, 7, 6}"), QLatin1String("{x, 12, 10, 11}"))
                             .replace(QLatin1String("{7, 6, 6, 8}"), QLatin1String("{5, 5, 5, 5}")));
        QVERIFY(Voicings::rewriteCells(&source, QStringLiteral("bass"), {{1, cellValues("0 3 2 2")}}, &error));
        QVERIFY(source.contains(QLatin1String("{0, 4, 2, 2}, {0, 3, 2, 2},")));
        QVERIFY(source.contains(QLatin1String("// A {not a cell}")));
    }

    void rewriteRefusesWhatIsNotThere_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("index");
        QTest::newRow("no such table") << "guitar" << 0;
        QTest::newRow("cell past the end") << "bass" << 2;
        QTest::newRow("negative index") << "bass2" << -1;
    }

    void rewriteRefusesWhatIsNotThere()
    {
        QFETCH(QString, instrument);
        QFETCH(int, index);
        QString source = TwoTables;
        QString error;
        QVERIFY(!Voicings::rewriteCells(&source, instrument,
                                        {{0, cellValues("1 1 1 1")}, {index, cellValues("1 1 1 1")}}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(source, TwoTables);
    }
};

STRUMBRELLA_TEST_MAIN(TestVoicingSearch)
#include "tst_VoicingSearch.moc"
