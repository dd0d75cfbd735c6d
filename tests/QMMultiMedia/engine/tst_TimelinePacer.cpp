// The stall guard of the output stream, fed with the reads of a modelled sound device: a device
// with a buffer that it tops up every period, reading on time, unevenly, with a clock of its own,
// or stalling for a while.
#include <QMMultiMedia/engine/TimelinePacer.h>

#include <TestMain.h>

#include <QtTest>

#include <cmath>

using QMMultiMedia::TimelinePacer;

namespace {

constexpr int rate = 44100;
constexpr int toleranceMs = 8;

qint64 framesOf(double milliseconds)
{
    return std::llround(milliseconds * rate / 1000.0);
}

struct DeviceModel
{
    double bufferMs = 20;
    double periodMs = 5;
    double secondsOfReading = 2;
    // The device's clock against the wall clock: 1.0005 reads half a thousandth slower.
    double clockRatio = 1.0;
    // Added to each read's time in turn, in milliseconds.
    QVector<double> unevenness = {0};
    // A stall of this many milliseconds after the first second, when above zero.
    double stallMs = 0;
    // Or, after the first second, the device opened again with a buffer of this length
    // after this long without reads.
    double reopenedBufferMs = 0;
    double reopeningMs = 0;
};

}  // namespace

Q_DECLARE_METATYPE(DeviceModel)

class TimelinePacerTest : public QObject
{
    Q_OBJECT

private slots:
    void skipsWhatTheDeviceMissed_data();
    void skipsWhatTheDeviceMissed();
    void restartForgetsThePause();
    void timelineStaysInStepAfterAStall();

private:
    // Feeds the reads of the model through a pacer and a timeline; returns the frames skipped.
    static qint64 run(const DeviceModel& device, TimelinePacer& pacer, qint64& nextFrame, double& nowMs);
};

qint64 TimelinePacerTest::run(const DeviceModel& device, TimelinePacer& pacer, qint64& nextFrame, double& nowMs)
{
    qint64 skipped = 0;
    const auto read = [&](qint64 count) {
        const qint64 skip = pacer.framesToSkipAt(qint64(nowMs * 1e6));
        skipped += skip;
        nextFrame += skip + count;
    };
    const double startMs = nowMs;
    pacer.setDeviceBuffer(framesOf(device.bufferMs));
    read(framesOf(device.bufferMs));  // the first read fills the buffer
    int index = 0;
    double stalledMs = 0;
    for (double deviceMs = device.periodMs; deviceMs <= device.secondsOfReading * 1000;
         deviceMs += device.periodMs) {
        // Each read tops up what the device played since the one before.
        qint64 count = framesOf(deviceMs) - framesOf(deviceMs - device.periodMs);
        if (device.stallMs > 0 && stalledMs == 0 && deviceMs >= 1000) {
            // The server asks for nothing for a while; its buffer runs out, then it wants all of it.
            stalledMs = device.stallMs;
            count = framesOf(device.bufferMs);
        }
        if (device.reopenedBufferMs > 0 && stalledMs == 0 && deviceMs >= 1000) {
            stalledMs = device.reopeningMs;
            pacer.setDeviceBuffer(framesOf(device.reopenedBufferMs));
            count = framesOf(device.reopenedBufferMs);
        }
        const double uneven = device.unevenness[index++ % device.unevenness.size()];
        nowMs = startMs + deviceMs * device.clockRatio + stalledMs + uneven;
        read(count);
    }
    return skipped;
}

void TimelinePacerTest::skipsWhatTheDeviceMissed_data()
{
    QTest::addColumn<DeviceModel>("device");
    QTest::addColumn<double>("fewestMs");
    QTest::addColumn<double>("mostMs");

    DeviceModel steady;
    QTest::newRow("steady reads") << steady << 0.0 << 0.0;
    DeviceModel uneven = steady;
    uneven.unevenness = {0, 3, -2, 4, 1, -3, 0, 2};
    QTest::newRow("uneven reads") << uneven << 0.0 << 0.0;
    DeviceModel longPeriod = steady;
    longPeriod.bufferMs = 120;
    longPeriod.periodMs = 30;
    longPeriod.unevenness = {0, 12, -12, 3, -9};
    QTest::newRow("long buffer, long period") << longPeriod << 0.0 << 0.0;
    for (const double ratio : {1.0005, 0.9995}) {
        DeviceModel drifting = steady;
        drifting.clockRatio = ratio;
        drifting.secondsOfReading = 120;
        QTest::newRow(qPrintable(QStringLiteral("device clock %1 of the wall clock").arg(ratio)))
            << drifting << 0.0 << 0.0;
    }
    DeviceModel stall = steady;
    stall.stallMs = 150;
    // Between the two reads the buffer played on for its 20 ms of the 155; the rest was silence.
    QTest::newRow("stall of 150 ms") << stall << 134.0 << 136.0;
    DeviceModel unevenStall = uneven;
    unevenStall.stallMs = 400;
    QTest::newRow("stall of 400 ms among uneven reads") << unevenStall << 376.0 << 394.0;
    DeviceModel reopened = steady;
    reopened.reopenedBufferMs = 60;
    reopened.reopeningMs = 100;
    // What the old buffer still held was heard; the 85 ms after it were silence.
    QTest::newRow("opened again with a longer buffer") << reopened << 84.0 << 86.0;
    reopened.reopeningMs = 10;
    QTest::newRow("opened again at once with a longer buffer") << reopened << 0.0 << 0.0;
    DeviceModel shortStall = steady;
    shortStall.stallMs = 15;
    QTest::newRow("late read the buffer covered") << shortStall << 0.0 << 0.0;
    shortStall.stallMs = 25;
    QTest::newRow("buffer ran dry for 10 ms") << shortStall << 9.0 << 11.0;
}

void TimelinePacerTest::skipsWhatTheDeviceMissed()
{
    QFETCH(DeviceModel, device);
    QFETCH(double, fewestMs);
    QFETCH(double, mostMs);

    TimelinePacer pacer(rate, toleranceMs);
    qint64 nextFrame = 1000;
    double nowMs = 5000;
    const qint64 skipped = run(device, pacer, nextFrame, nowMs);
    QVERIFY2(skipped >= framesOf(fewestMs) && skipped <= framesOf(mostMs),
             qPrintable(QStringLiteral("skipped %1 ms").arg(skipped * 1000.0 / rate)));
}

// A stream closed while nothing sounded and opened again later was not late.
void TimelinePacerTest::restartForgetsThePause()
{
    TimelinePacer pacer(rate, toleranceMs);
    qint64 nextFrame = 0;
    double nowMs = 0;
    DeviceModel device;
    device.secondsOfReading = 1;
    QCOMPARE(run(device, pacer, nextFrame, nowMs), qint64(0));
    nowMs += 7000;
    pacer.restart();
    QCOMPARE(run(device, pacer, nextFrame, nowMs), qint64(0));
}

// After the skip the timeline runs as far ahead of the wall clock as the device's buffer, as it
// did before the stall.
void TimelinePacerTest::timelineStaysInStepAfterAStall()
{
    TimelinePacer pacer(rate, toleranceMs);
    qint64 nextFrame = 0;
    double nowMs = 0;
    DeviceModel device;
    device.stallMs = 300;
    QVERIFY(run(device, pacer, nextFrame, nowMs) > 0);
    const double lead = double(nextFrame) - nowMs * rate / 1000;
    QVERIFY2(std::abs(lead - framesOf(device.bufferMs)) <= framesOf(toleranceMs),
             qPrintable(QStringLiteral("%1 frames ahead").arg(lead)));
}

STRUMBRELLA_TEST_MAIN(TimelinePacerTest)
#include "tst_TimelinePacer.moc"
