// Where the metronome's ticks land on the output timeline, against a modelled stream: the timer
// fires on time, late, very late; the stream is pulled in blocks, pauses, or skips ahead.
#include <QMMusic/metronome/TickGrid.h>

#include <TestMain.h>

#include <QtTest>

#include <cmath>

using QMMusic::TickGrid;

namespace {

constexpr int rate = 44100;

qint64 framesOf(double milliseconds)
{
    return std::llround(milliseconds * rate / 1000.0);
}

// The first frame not yet mixed at a time: a device keeps bufferMs mixed ahead of the wall clock
// and pulls in blocks of blockMs.
qint64 nextFrameAt(double wallMs, double bufferMs, double blockMs)
{
    const double pulledUpTo = std::floor(wallMs / blockMs) * blockMs + bufferMs;
    return framesOf(pulledUpTo);
}

}  // namespace

class TickGridTest : public QObject
{
    Q_OBJECT

private slots:
    void ticksKeepTheirIntervals_data();
    void ticksKeepTheirIntervals();
    void streamStandingStillForAMoment();
    void streamMovedOnLaysANewGridAtOnce();
    void gridLaidAnewNeverStartsOnTheTickBefore_data();
    void gridLaidAnewNeverStartsOnTheTickBefore();
    void gridLaidDuringARestartHoldsOnceTheStreamRuns_data();
    void gridLaidDuringARestartHoldsOnceTheStreamRuns();
    void tickSoundsBeforeTheNextTimerFires();
    void stoppedStreamLaysANewGrid();
    void newTempoLaysANewGrid();
};

void TickGridTest::ticksKeepTheirIntervals_data()
{
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<QVector<double>>("lateness");  // how late the timer fires, per tick
    QTest::addColumn<double>("blockMs");
    // Per tick: n lays a new grid, g lies on the grid, l sounds at once, late, off the grid.
    QTest::addColumn<QString>("expected");

    const QVector<double> onTime(12, 0.0);
    QTest::newRow("on time, 208 BPM") << 288 << onTime << 5.0 << "nggggggggggg";
    QTest::newRow("on time, 38 BPM") << 1578 << onTime << 5.0 << "nggggggggggg";
    QTest::newRow("busy event loop") << 288 << QVector<double>{0, 12, 30, 3, 44, 0, 25, 8, 40, 1} << 5.0
                                     << "nggggggggg";
    QTest::newRow("long blocks") << 500 << QVector<double>{0, 20, 5, 30, 0, 10} << 20.0 << "nggggg";
    QTest::newRow("first tick late") << 288 << QVector<double>{30, 0, 0, 35, 0} << 5.0 << "ngggg";
    // One tick held back longer than the lead sounds late; the grid stays for the next ones.
    QTest::newRow("one tick held for long") << 288 << QVector<double>{0, 0, 150, 0, 0} << 5.0 << "nglgg";
    // Held back at every tick from some point on: the grid follows after the second miss. Once
    // the timer is on time again a grid less than half an interval too far ahead stays (laid
    // nearer, one tick would sound early); one further off is laid nearer after the second tick
    // that finds it so.
    QTest::newRow("timer behind for a while")
        << 288 << QVector<double>{0, 0, 120, 120, 120, 0, 0, 0} << 5.0 << "nglngggg";
    QTest::newRow("timer far behind for a while")
        << 288 << QVector<double>{0, 0, 180, 180, 180, 0, 0, 0} << 5.0 << "nglnggng";
}

void TickGridTest::ticksKeepTheirIntervals()
{
    QFETCH(int, intervalMs);
    QFETCH(QVector<double>, lateness);
    QFETCH(double, blockMs);
    QFETCH(QString, expected);

    constexpr double bufferMs = 20;
    TickGrid grid(rate);
    grid.restart(intervalMs);
    qint64 gridTick = 0;  // a tick on the grid in force, and its frame
    qint64 gridFrame = 0;
    for (int tick = 1; tick <= lateness.size(); ++tick) {
        const double wallMs = 1000 + tick * intervalMs + lateness[tick - 1];
        const qint64 nextFrame = nextFrameAt(wallMs, bufferMs, blockMs);
        grid.advance();
        const qint64 frame = grid.frameOfTick(nextFrame);
        const QByteArray where = "tick " + QByteArray::number(tick);
        QVERIFY2(frame >= nextFrame, where + " lies in the past");
        QVERIFY2(frame <= nextFrame + framesOf(TickGrid::leadMs + TickGrid::longestDelayMs + 150), where);
        switch (expected.at(tick - 1).toLatin1()) {
            case 'n':
                QVERIFY2(frame == nextFrame + framesOf(TickGrid::leadMs), where + " lays no new grid");
                gridTick = tick;
                gridFrame = frame;
                break;
            case 'g': {
                const double apart = double(tick - gridTick) * intervalMs * rate / 1000.0;
                QVERIFY2(std::abs(double(frame - gridFrame) - apart) <= 1.0,
                         where + ": " + QByteArray::number(frame - gridFrame) + " frames after the grid's tick");
                break;
            }
            default:
                QVERIFY2(frame == nextFrame + framesOf(TickGrid::shortestLeadMs), where + " is not played at once");
        }
    }
}

// The stream stands still for a moment (a stall of the sound server): the tick keeps its place
// on the grid, and the ticks after it too once the stream has caught up.
void TickGridTest::streamStandingStillForAMoment()
{
    TickGrid grid(rate);
    grid.restart(288);
    QVector<qint64> frames;
    const QVector<double> pulledUpToMs = {1288 + 20, 1576 + 20, 1576 + 20, 2152 + 20, 2440 + 20};
    for (const double ms : pulledUpToMs) {
        grid.advance();
        frames << grid.frameOfTick(framesOf(ms));
    }
    for (int tick = 1; tick < frames.size(); ++tick)
        QVERIFY2(std::abs(double(frames[tick] - frames[0]) - tick * 288 * rate / 1000.0) <= 1.0,
                 qPrintable(QString::number(tick)));
}

// The timer is on time, but the stream moves on ahead of the frame heard, as it does past frames
// the server did not take: the tick that can no longer reach its place lays a new grid, and the
// ticks after it keep that one.
void TickGridTest::streamMovedOnLaysANewGridAtOnce()
{
    constexpr double latencyMs = 35;
    TickGrid grid(rate);
    grid.restart(288);
    QVector<qint64> frames;
    for (int tick = 1; tick <= 5; ++tick) {
        const qint64 heard = framesOf(1000 + tick * 288);
        const double aheadMs = tick < 3 ? latencyMs : 600;
        grid.advance();
        frames << grid.frameOfTick(heard, heard + framesOf(aheadMs));
    }
    QCOMPARE(frames[1] - frames[0], framesOf(288));
    QCOMPARE(frames[2], framesOf(1000 + 3 * 288 + 600 + TickGrid::leadMs));
    QCOMPARE(frames[3] - frames[2], framesOf(288));
    QCOMPARE(frames[4] - frames[2], framesOf(2 * 288));
}

void TickGridTest::gridLaidAnewNeverStartsOnTheTickBefore_data()
{
    QTest::addColumn<double>("stepBackMs");
    QTest::newRow("100 ms") << 100.0;
    QTest::newRow("250 ms") << 250.0;
    QTest::newRow("270 ms") << 270.0;
    QTest::newRow("almost an interval") << 284.0;
}

// After a server restart the frame heard may step back by up to about an interval (a server that
// starts to play late, then stands still for a moment): the tick then placed keeps its place on a
// grid that lies far ahead, and the next one lays a new grid nearer. That one must not start on
// top of the tick before it, still to sound.
void TickGridTest::gridLaidAnewNeverStartsOnTheTickBefore()
{
    QFETCH(double, stepBackMs);
    constexpr int intervalMs = 288;
    constexpr double latencyMs = 30;
    TickGrid grid(rate);
    grid.restart(intervalMs);
    QVector<qint64> frames;
    for (int tick = 1; tick <= 6; ++tick) {
        const qint64 heard = framesOf(1000 + tick * intervalMs - (tick >= 3 ? stepBackMs : 0));
        grid.advance();
        frames << grid.frameOfTick(heard, heard + framesOf(latencyMs));
    }
    QCOMPARE(frames[1] - frames[0], framesOf(intervalMs));
    for (int tick = 1; tick < frames.size(); ++tick) {
        for (int before = 0; before < tick; ++before) {
            const qint64 apart = std::abs(frames[tick] - frames[before]);
            QVERIFY2(apart >= framesOf(TickGrid::shortestGapMs),
                     qPrintable(QStringLiteral("ticks %1 and %2 start %3 ms apart")
                                    .arg(before + 1)
                                    .arg(tick + 1)
                                    .arg(double(apart) * 1000 / rate)));
        }
    }
    // The grid laid anew holds for the ticks after it.
    QCOMPARE(frames[4] - frames[3], framesOf(intervalMs));
    QCOMPARE(frames[5] - frames[3], framesOf(2 * intervalMs));
}

void TickGridTest::gridLaidDuringARestartHoldsOnceTheStreamRuns_data()
{
    // Per tick: how late the timer fires, and how far the earliest frame lies ahead of the frame
    // heard: 150 ms while the stream is being opened again, below 0 while the server takes nothing
    // for a while after it restarted, 35 to 59 ms while it runs, with every block it takes.
    QTest::addColumn<QVector<double>>("lateMs");
    QTest::addColumn<QVector<double>>("leadMs");
    // The first tick once the server takes frames again and the timer is no longer held up.
    QTest::addColumn<int>("runsFrom");

    // The event loop is held up as the server starts: a grid is laid by a late tick, and the ticks
    // on time after it find it far ahead and lay another just as the stream stands still.
    const QVector<double> restartLate = {0, 0, 4, 0, 2, 0, 0, 0, 82, 62, 3, 0, 0, 0, 0, 0};
    const QVector<double> restartLead = {150, 45,  58,  40,  52,   150,  150,  150,
                                         150, 150, 150, -66, -345, -630, -922, -1209};
    const QVector<double> runningLead = {39, 40, 41, 58, 57, 46, 38, 52};
    QTest::newRow("two ticks a little late at the longest lead")
        << restartLate + QVector<double>{0, 3, 0, 14, 16, 5, 0, 10} << restartLead + runningLead << restartLate.size();
    QTest::newRow("one tick a little late at the longest lead")
        << restartLate + QVector<double>{0, 3, 0, 20, 0, 5, 0, 10} << restartLead + runningLead << restartLate.size();

    // A PipeWire restart: the grid is laid while the stream is opened again, by a tick held up
    // with the event loop, and the ticks after it fire up to 53 ms earlier against it. Laid anew
    // at the running stream's lead, it would move a tick 137 ms early.
    const QVector<double> heldLate = {9,     2.5,   9.6,   5.2,   1.1,   25.7,  1.9,   3,     9.3,   0.9,   2.9,
                                      0,     6.8,   6.7,   8.1,   13.1,  11,    8.5,   5,     306.9, 346.8, 357.3,
                                      519.3, 327.2, 357.3, 326.8, 293.7, 311.6, 336.7, 296,   300.4, 299.4, 297,
                                      297.1, 298,   293.6, 304.8, 295.8, 296.3, 302.8, 300.8, 302.3};
    const QVector<double> heldLead = {150,  49.5, 56.5, 50.2, 43.6, 51,   42.8, 52.4, 56.7, 54.5, 41.8,
                                      55.4, 37.9, 48.7, 36.6, 150,  150,  150,  150,  150,  150,  53,
                                      43.3, 54,   59.3, 57.8, 58.8, 51.7, 58.5, 45.9, 52.2, 63.8, 55.6,
                                      66.2, 54.6, 48.3, 47.8, 46.1, 56.2, 60.4, 51.8, 61};
    QTest::newRow("timer earlier than the tick that laid the grid") << heldLate << heldLead << 23;
}

// The server restarts under the metronome, as it does on a busy machine: ticks held up, a stream
// opened again, a server that takes nothing for a while. Whatever grid that left, the ticks once
// the stream runs again and the timer fires on time keep it: none sounds a beat too long.
void TickGridTest::gridLaidDuringARestartHoldsOnceTheStreamRuns()
{
    QFETCH(QVector<double>, lateMs);
    QFETCH(QVector<double>, leadMs);
    QFETCH(int, runsFrom);
    QCOMPARE(lateMs.size(), leadMs.size());

    constexpr int intervalMs = 288;
    TickGrid grid(rate);
    grid.restart(intervalMs);
    QVector<qint64> frames;
    for (int tick = 0; tick < lateMs.size(); ++tick) {
        const qint64 heard = framesOf(1000 + (tick + 1) * intervalMs + lateMs[tick]);
        grid.advance();
        frames << grid.frameOfTick(heard, heard + framesOf(leadMs[tick]));
    }
    for (int tick = runsFrom + 1; tick < frames.size(); ++tick) {
        const double apartMs = double(frames[tick] - frames[tick - 1]) * 1000 / rate;
        QVERIFY2(std::abs(apartMs - intervalMs) < 0.1,
                 qPrintable(QStringLiteral("tick %1 sounds %2 ms after the one before").arg(tick + 1).arg(apartMs)));
    }
}

// A grid laid by a late tick while the stream was being opened lies so far ahead that the ticks
// on time after it would sound only after the next tick's timer fired, too late for their pictures
// to wait for them: the grid is laid nearer, and every tick after that sounds within an interval.
void TickGridTest::tickSoundsBeforeTheNextTimerFires()
{
    constexpr int intervalMs = 288;
    TickGrid grid(rate);
    grid.restart(intervalMs);
    for (int tick = 1; tick <= 6; ++tick) {
        const bool opening = tick == 1;
        const qint64 heard = framesOf(1000 + tick * intervalMs + (opening ? 90 : 0));
        grid.advance();
        const qint64 frame = grid.frameOfTick(heard, heard + framesOf(opening ? 150 : 50));
        if (tick >= 3)
            QVERIFY2(frame - heard < framesOf(intervalMs),
                     qPrintable(QStringLiteral("tick %1 sounds %2 ms after its timer fired")
                                    .arg(tick)
                                    .arg(double(frame - heard) * 1000 / rate)));
    }
}

// Nothing sounded for a while and the stream stood still: a grid laid before lies far ahead.
// The second tick that finds it so lays a new one, and sound coming back lays one at once.
void TickGridTest::stoppedStreamLaysANewGrid()
{
    TickGrid grid(rate);
    grid.restart(500);
    grid.advance();
    grid.frameOfTick(framesOf(1000));
    const qint64 stoppedAt = framesOf(1500);
    grid.advance();
    grid.advance();
    grid.advance();
    QCOMPARE(grid.frameOfTick(stoppedAt), framesOf(1050) + framesOf(1500));
    grid.advance();
    QCOMPARE(grid.frameOfTick(stoppedAt), stoppedAt + framesOf(TickGrid::leadMs));
    for (int tick = 0; tick < 3; ++tick)
        grid.advance();
    grid.layAnew();
    QCOMPARE(grid.frameOfTick(stoppedAt), stoppedAt + framesOf(TickGrid::leadMs));
}

void TickGridTest::newTempoLaysANewGrid()
{
    TickGrid grid(rate);
    grid.restart(288);
    for (int tick = 1; tick <= 3; ++tick) {
        grid.advance();
        grid.frameOfTick(nextFrameAt(tick * 288, 20, 5));
    }
    // The change comes 100 ms after the third tick; the next one is a whole new interval later.
    const double changedAtMs = 3 * 288 + 100;
    grid.restart(300);
    grid.advance();
    const qint64 first = grid.frameOfTick(nextFrameAt(changedAtMs + 300, 20, 5));
    QCOMPARE(first, nextFrameAt(changedAtMs + 300, 20, 5) + framesOf(TickGrid::leadMs));
    grid.advance();
    QCOMPARE(grid.frameOfTick(nextFrameAt(changedAtMs + 600 + 7, 20, 5)), first + framesOf(300));
}

STRUMBRELLA_TEST_MAIN(TickGridTest)
#include "tst_TickGrid.moc"
