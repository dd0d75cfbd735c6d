// The period a PipeWire server's graph runs at, from the latencies the other programs' streams ask for.
#include <QMMultiMedia/engine/GraphPeriod.h>

#include <TestMain.h>

#include <QtTest>

#include <cmath>

using QMMultiMedia::GraphPeriod::seconds;

class GraphPeriodTest : public QObject
{
    Q_OBJECT

private slots:
    void periodOfTheOthers_data();
    void periodOfTheOthers();
};

// Qt Test runs this before periodOfTheOthers, pairing the two by the _data suffix, then calls that
// test once per row.
void GraphPeriodTest::periodOfTheOthers_data()
{
    QTest::addColumn<QStringList>("latencies");
    QTest::addColumn<int>("graphRate");
    QTest::addColumn<double>("periodFrames");  // at the graph's rate; 0: none

    QTest::newRow("nobody asks") << QStringList() << 48000 << 0.0;
    // 8192/44100 is about 8917 frames at 48 kHz, but the expected period stops at 2048.
    QTest::newRow("a player with a long buffer: the largest period")
        << QStringList{QStringLiteral("8192/44100")} << 48000 << 2048.0;
    // 1059 * 48000 / 44100 is about 1152.7 frames, taken down to the power of two below.
    QTest::newRow("24 ms at 44.1 kHz: 1024 frames") << QStringList{QStringLiteral("1059/44100")} << 48000 << 1024.0;
    QTest::newRow("the shortest wins")
        << QStringList{QStringLiteral("8192/44100"), QStringLiteral("256/48000"), QStringLiteral("1059/44100")}
        << 48000 << 256.0;
    QTest::newRow("exactly a power of two") << QStringList{QStringLiteral("2048/48000")} << 48000 << 2048.0;
    // 1024 * 44100 / 48000 is 940.8 frames, so rounding down gives 512, not the nearer 1024.
    QTest::newRow("graph at 44.1 kHz") << QStringList{QStringLiteral("1024/48000")} << 44100 << 512.0;
    // Only the last entry counts, spaces around the slash allowed; the negative one must not win
    // as the shortest.
    QTest::newRow("unreadable ones are left out")
        << QStringList{QStringLiteral("abc"), QStringLiteral("1/0"), QString(), QStringLiteral("-5/48000"),
                       QStringLiteral("512 / 48000")}
        << 48000 << 512.0;
    QTest::newRow("no graph rate") << QStringList{QStringLiteral("1024/48000")} << 0 << 0.0;
}

void GraphPeriodTest::periodOfTheOthers()
{
    QFETCH(QStringList, latencies);
    QFETCH(int, graphRate);
    QFETCH(double, periodFrames);

    // Rows give frames but seconds() returns time; the check also keeps the zero-rate row from
    // dividing by zero.
    const double expected = graphRate > 0 ? periodFrames / graphRate : 0.0;
    // QCOMPARE's tolerance for doubles is relative, so rows expecting 0 pass only on exactly 0.
    QCOMPARE(seconds(latencies, graphRate), expected);
}

STRUMBRELLA_TEST_MAIN(GraphPeriodTest)
#include "tst_GraphPeriod.moc"
