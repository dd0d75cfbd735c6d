/*
 * Drives the audio engine from request to rendered samples and compares the stream with a mix
 * worked out apart from it. A request only joins the current turn of the event loop; its sounds
 * reach the mixer after that turn has ended and their files are decoded, so tests let posted
 * events run before they count sounds in the mixer. With the manual output, the timeline moves on
 * when a test renders frames, which makes start frames exact. Two tests use device outputs instead
 * and measure time. The sound files are written once, before the tests, and shared by them.
 */
#include "ExpectedMix.h"
#include "ManualOutput.h"
#include "SampleFiles.h"
#include "WaveBytes.h"

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/DeviceOutput.h>
#include <QMMultiMedia/engine/SampleDecoder.h>

#include <TestMain.h>

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <limits>

using QMMultiMedia::AudioEngine;
using QMMultiMedia::AudioMixer;
using QMMultiMedia::DeviceOutput;
using QMMultiMedia::SampleDecoder;

namespace {

// Decoding and the turn's hand-over take a moment on a loaded machine.
constexpr int decodeTimeoutMs = 10000;

// An engine whose output pulls nothing on its own, so a test decides when the timeline moves on.
struct ManualEngine
{
    ManualEngine()
    {
        auto manual = std::make_unique<ManualOutput>();
        // The pointer has to be taken before the move, which leaves the unique_ptr null. The
        // engine owns the output from then on, so this pointer is good only while the engine lives
        // and keeps that output.
        output = manual.get();
        engine.setOutput(std::move(manual));
    }
    AudioEngine engine;
    ManualOutput* output = nullptr;
};

}  // namespace

// Qt Test runs initTestCase() first and then the slots in the order they are declared. A slot
// ending in _data fills the table for the slot of the same name, which then runs once for each
// row.
class AudioEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void soundsOfOneTurnStartOnOneFrame_data();
    void soundsOfOneTurnStartOnOneFrame();
    void soundOfALaterTurnStartsLater();
    void placedSoundsKeepTheirFrames();
    void gainIsBoundedForEachSound_data();
    void gainIsBoundedForEachSound();
    void unplayableFileGivesNothingAndLeavesNothing_data();
    void unplayableFileGivesNothingAndLeavesNothing();
    void eachFileIsDecodedOnce();
    void relativePathsUseTheWorkingFolderOfTheRequest();
    void rewrittenFileIsDecodedAgain();
    void cacheStaysWithinItsLimitWhileSoundsPlay();
    void preloadedFileIsHandedOverInTheNextTurn();
    void frameAfterRoundsToTheNearestFrame_data();
    void frameAfterRoundsToTheNearestFrame();

    void withoutDeviceSoundsStillKeepTheirLength();
    void defaultOutputNeverBlocks();
    void shutDownDropsLaterSounds();
    void engineGoingWhileDecodingIsSafe();

private:
    SampleFiles m_files;
    // Set in initTestCase() and only read afterwards. A test that changes a file's contents needs
    // a file of its own, or the tests after it would compare with other samples.
    QString m_a, m_b, m_c, m_click;
};

void AudioEngineTest::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_a = m_files.tone(QStringLiteral("a.wav"), 100, 440);
    m_b = m_files.tone(QStringLiteral("b.wav"), 80, 660);
    m_c = m_files.tone(QStringLiteral("c.wav"), 120, 880);
    WaveBytes click;
    click.data = WaveBytes::integers(QVector<qint64>(10, 8192), 16);  // ten frames at 0.25
    m_click = m_files.write(QStringLiteral("click.wav"), click.bytes());
    // A failure here makes Qt Test skip the tests, so none of them runs with an empty path.
    QVERIFY(!m_a.isEmpty() && !m_b.isEmpty() && !m_c.isEmpty() && !m_click.isEmpty());
}

void AudioEngineTest::soundsOfOneTurnStartOnOneFrame_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("decodedBefore");
    QTest::addColumn<QVector<float>>("gains");

    QTest::newRow("all decoded for the first time")
        << QStringList{"a.wav", "b.wav", "c.wav"} << QStringList() << QVector<float>{0.5f, 0.5f, 0.5f};
    // The mixed case: b.wav could be handed over at once while the others are still being decoded.
    // It has to wait for them, or it would start some frames early.
    QTest::newRow("some decoded before, some not")
        << QStringList{"a.wav", "b.wav", "c.wav"} << QStringList{"b.wav"} << QVector<float>{0.5f, 0.25f, 1.0f};
    // Three requests for one file have to add up rather than replace each other: 0.2 + 0.3 + 0.5
    // gives the file once at full gain.
    QTest::newRow("one file three times")
        << QStringList{"a.wav", "a.wav", "a.wav"} << QStringList{"a.wav"} << QVector<float>{0.2f, 0.3f, 0.5f};
    QTest::newRow("six-note chord") << QStringList{"a.wav", "b.wav", "c.wav", "a.wav", "b.wav", "c.wav"}
                                    << QStringList() << QVector<float>(6, 0.5f);
}

void AudioEngineTest::soundsOfOneTurnStartOnOneFrame()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, decodedBefore);
    QFETCH(QVector<float>, gains);

    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    for (const QString& name : decodedBefore)
        engine.preload(QDir(m_files.folder()).filePath(name));
    QTRY_COMPARE_WITH_TIMEOUT(engine.decodesUnderWay(), 0, decodeTimeoutMs);
    // The set takes out names listed twice, as the cache holds one entry for a path. This also
    // shows that the wait above ended because the files were decoded, not before they were begun.
    QCOMPARE(engine.cache().count(), QSet<QString>(decodedBefore.begin(), decodedBefore.end()).size());
    renderFrames(engine.mixer(), 777);  // the timeline has moved on

    QVector<ExpectedSound> expected;
    for (int i = 0; i < names.size(); ++i) {
        const QString path = QDir(m_files.folder()).filePath(names[i]);
        engine.play(path, double(gains[i]));
        // Start frames count from the common start, so 0 for each sound says that they begin
        // together, not where on the timeline that is.
        expected.append({path, 0, gains[i]});
    }
    // Nothing reaches the mixer before the turn ends, however many are decoded already.
    QCOMPARE(engine.activeSounds(), names.size());
    QCOMPARE(engine.mixer().soundCount(), 0);
    // The stream runs on while files are decoded; the sounds still start on one frame.
    const std::vector<float> stream = renderLikeADevice(engine, decodeTimeoutMs);
    QCOMPARE(engine.activeSounds(), 0);
    QVERIFY(manual.output->wakes() >= 1);
    // Guards against a stream that is silent throughout, in which no sound would be left active
    // either.
    QVERIFY(peakOf(stream) > 0.1);
    const double difference = differenceFromTogether(stream, expected);
    QVERIFY2(difference < 1e-5, qPrintable(QString::number(difference)));
}

void AudioEngineTest::soundOfALaterTurnStartsLater()
{
    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    engine.play(m_a, 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 1, decodeTimeoutMs);
    // Moves the first sound 300 frames on before the second is asked for, so the two belong to
    // different turns and must not be lined up.
    renderFrames(engine.mixer(), 300);
    engine.play(m_b, 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 2, decodeTimeoutMs);

    const int frames = 5000;
    const std::vector<float> stream = renderFrames(engine.mixer(), frames);
    // The first sound is expected at -300 because its first 300 frames were rendered before this
    // stream began. At 44100 frames a second its 100 ms are 4410 frames, so it ends at frame 4110
    // of the 5000 compared.
    QVERIFY(largestDifference(stream, expectedMix({{m_a, -300, 0.5f}, {m_b, 0, 0.5f}}, frames)) < 1e-5);
}

// A metronome's way: ticks placed on a grid of the output timeline land on it to the frame, and a
// tick asked for too late still sounds, whole, at once.
void AudioEngineTest::placedSoundsKeepTheirFrames()
{
    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    renderFrames(engine.mixer(), 2000);
    // The 1000 frames of lead keep the first tick ahead of what has been rendered: it falls on
    // 3000 while the next frame is 2000.
    const qint64 origin = engine.nextFrame() + 1000;
    const double beatMs = 60000.0 / 208;
    QVector<qint64> ticks;
    for (int beat = 0; beat < 5; ++beat) {
        // Each tick is worked out from the origin, not from the tick before it, so rounding does
        // not add up. A beat is 12721.15 frames: four beats from the origin round to 50885, while
        // four rounded beats would give 50884.
        ticks.append(AudioEngine::frameAfter(origin, beat * beatMs));
        engine.playAt(m_click, ticks.last(), 1.0);
    }
    engine.playAt(m_click, 10, 1.0);  // long gone: starts on the next frame rendered
    // Five ticks and the late one. Sounds still waiting for their frame are counted too, so this
    // does not need anything to be rendered.
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 6, decodeTimeoutMs);

    // Reaches from the next frame to 100 frames past the start of the last tick, enough for its
    // ten frames and some silence after it: 53885 - 2000 + 100 = 51985 frames.
    const int frames = int(ticks.last() - engine.nextFrame() + 100);
    const std::vector<float> stream = renderFrames(engine.mixer(), frames);
    std::vector<float> expected(stream.size(), 0.0f);
    // The stream begins at frame 2000 of the timeline, so a tick on 3000 is looked for at index
    // 1000. The late click joins the list as 2000, the first frame rendered after it was asked
    // for.
    for (const qint64 tick : ticks + QVector<qint64>{2000}) {
        for (qint64 frame = tick - 2000; frame < tick - 2000 + 10; ++frame)
            expected[size_t(frame * 2)] = expected[size_t(frame * 2 + 1)] = 0.25f;
    }
    // An exact comparison works here because the clicks never overlap and 0.25 has an exact float
    // value, so no rounding comes in.
    QCOMPARE(largestDifference(stream, expected), 0.0);
}

void AudioEngineTest::gainIsBoundedForEachSound_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("applied");
    QTest::newRow("as asked") << 0.3 << 0.3;
    QTest::newRow("above one") << 2.5 << 1.0;
    QTest::newRow("negative") << -1.0 << 0.0;
    // A NaN fails every ordered comparison, so a plain clamp could let it through into the mix. It
    // has to end up as silence.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
}

void AudioEngineTest::gainIsBoundedForEachSound()
{
    QFETCH(double, gain);
    QFETCH(double, applied);
    ManualEngine manual;
    manual.engine.play(m_click, gain);
    manual.engine.play(m_click, 0.5);  // a sound asked for beside it keeps its own gain
    // Two sounds are expected in every row: a gain brought to zero makes a sound silent but does
    // not drop it.
    QTRY_COMPARE_WITH_TIMEOUT(manual.engine.mixer().soundCount(), 2, decodeTimeoutMs);
    const std::vector<float> stream = renderFrames(manual.engine.mixer(), 12);
    // The first sample holds both clicks. Asked for 2.5, the first counts as 1.0, which gives 0.25
    // * (1.0 + 0.5) = 0.375; a negative gain leaves 0.25 * 0.5 = 0.125.
    QVERIFY(qAbs(double(stream[0]) - 0.25 * (applied + 0.5)) < 1e-6);
}

void AudioEngineTest::unplayableFileGivesNothingAndLeavesNothing_data()
{
    SampleFiles::addUnplayableRows();
}

void AudioEngineTest::unplayableFileGivesNothingAndLeavesNothing()
{
    QFETCH(QString, kind);
    const QString path = m_files.unplayable(kind);

    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    engine.play(path, 0.5);
    engine.play(m_a, 0.5);  // a good sound beside it still starts with its turn
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 1, decodeTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.decodesUnderWay(), 0, decodeTimeoutMs);
    // The failed sound has to be counted out of the active ones, or the engine would seem busy for
    // good. The one left is the good sound, not rendered yet.
    QCOMPARE(engine.activeSounds(), 1);
    QCOMPARE(engine.cache().count(), 1);
    QVERIFY(engine.cache().contains(m_a));

    // 8820 frames, twice the length of the good sound, so it has ended when the active sounds are
    // counted again.
    const int frames = 44100 / 5;
    QVERIFY(largestDifference(renderFrames(engine.mixer(), frames), expectedMix({{m_a, 0, 0.5f}}, frames)) < 1e-6);
    QCOMPARE(engine.activeSounds(), 0);
}

void AudioEngineTest::eachFileIsDecodedOnce()
{
    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    for (int i = 0; i < 5; ++i)
        engine.play(m_c, 0.1);
    // Runs the queued hand-over right here instead of spinning the event loop, so the decode can
    // be counted just after it was started.
    QCoreApplication::sendPostedEvents(&engine, QEvent::MetaCall);  // the turn's hand-over
    QCOMPARE(engine.decodesUnderWay(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 5, decodeTimeoutMs);
    const int frames = 1000;
    // Five sounds at 0.1 on one frame equal one at 0.5. The tolerance leaves room for the rounding
    // of five float additions.
    QVERIFY(largestDifference(renderFrames(engine.mixer(), frames), expectedMix({{m_c, 0, 0.5f}}, frames)) < 1e-5);
}

void AudioEngineTest::relativePathsUseTheWorkingFolderOfTheRequest()
{
    ManualEngine manual;
    const QString previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_files.folder()));
    manual.engine.play(QStringLiteral("b.wav"), 1.0);
    // The working folder belongs to the whole process, so it is put back before any check that
    // could leave the test early. The event loop has not run since the request, so a path resolved
    // only at the hand-over would miss the file.
    QDir::setCurrent(previousFolder);  // before the turn ends
    QTRY_COMPARE_WITH_TIMEOUT(manual.engine.mixer().soundCount(), 1, decodeTimeoutMs);
    // The relative request is found under the full path, so both ways of naming a file share one
    // cache entry.
    QVERIFY(manual.engine.cache().contains(m_b));
}

void AudioEngineTest::rewrittenFileIsDecodedAgain()
{
    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    const QString path = m_files.tone(QStringLiteral("changing.wav"), 60, 300);
    engine.play(path, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 1, decodeTimeoutMs);
    // Renders 4410 frames, past the 2646 of the 60 ms tone. The mixer is empty again, so the next
    // wait for one sound can only be met by the second request.
    renderFrames(engine.mixer(), 44100 / 10);

    m_files.tone(QStringLiteral("changing.wav"), 90, 1200);
    engine.play(path, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 1, decodeTimeoutMs);
    const int frames = 44100 / 10;
    QVERIFY(largestDifference(renderFrames(engine.mixer(), frames), expectedMix({{path, 0, 1.0f}}, frames)) < 1e-6);
    // The new samples take the place of the old ones under the same path instead of being kept
    // beside them.
    QCOMPARE(engine.cache().count(), 1);
}

void AudioEngineTest::cacheStaysWithinItsLimitWhileSoundsPlay()
{
    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    const qint64 bytesOfA = SampleDecoder::decodeForRate(m_a, AudioEngine::sampleRate).bytes();
    // Room for about 150 ms of sound. The two shortest files already take 180 ms together, so the
    // cache cannot keep them all.
    const qint64 limit = bytesOfA * 3 / 2;
    engine.setCacheLimit(limit);
    engine.play(m_a, 0.3);
    engine.play(m_b, 0.3);
    engine.play(m_c, 0.3);
    QTRY_COMPARE_WITH_TIMEOUT(engine.mixer().soundCount(), 3, decodeTimeoutMs);
    QVERIFY(engine.cache().bytes() <= limit);
    QVERIFY(engine.cache().count() < 3);

    // Samples the cache let go of still sound to their end.
    const int frames = 44100 / 8;
    QVERIFY(largestDifference(renderFrames(engine.mixer(), frames),
                              expectedMix({{m_a, 0, 0.3f}, {m_b, 0, 0.3f}, {m_c, 0, 0.3f}}, frames))
            < 1e-5);
}

void AudioEngineTest::preloadedFileIsHandedOverInTheNextTurn()
{
    ManualEngine manual;
    AudioEngine& engine = manual.engine;
    engine.preload(m_b);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_b), decodeTimeoutMs);
    QCOMPARE(engine.decodesUnderWay(), 0);
    engine.play(m_b, 0.5);
    // One pass over the posted events has to be enough. Waiting with a timeout would also accept a
    // sound that came some turns later.
    QCoreApplication::sendPostedEvents(&engine, QEvent::MetaCall);
    QCOMPARE(engine.mixer().soundCount(), 1);
    QCOMPARE(engine.decodesUnderWay(), 0);
}

void AudioEngineTest::frameAfterRoundsToTheNearestFrame_data()
{
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<double>("milliseconds");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("one second") << qint64(0) << 1000.0 << qint64(44100);
    // A beat of 288.46 ms is 12721.15 frames, rounded to 12721.
    QTest::newRow("a beat at 208 per minute") << qint64(500) << 60000.0 / 208 << qint64(500 + 12721);
    // 0.01 ms is 0.441 of a frame and rounds to none; 0.02 ms in the next row is 0.882 and rounds
    // to one.
    QTest::newRow("under half a frame") << qint64(10) << 0.01 << qint64(10);
    QTest::newRow("over half a frame") << qint64(10) << 0.02 << qint64(11);
    QTest::newRow("earlier") << qint64(44100) << -500.0 << qint64(22050);
    // Needs more digits than a float has: near 158760000 floats lie 16 apart, and the one frame of
    // the start would be lost.
    QTest::newRow("an hour on") << qint64(1) << 3600000.0 << qint64(1 + 158760000);
}

void AudioEngineTest::frameAfterRoundsToTheNearestFrame()
{
    QFETCH(qint64, frame);
    QFETCH(double, milliseconds);
    QFETCH(qint64, expected);
    QCOMPARE(AudioEngine::frameAfter(frame, milliseconds), expected);
}

// No sound device: nothing is heard, play() returns at once, and the silent clock still pulls
// the stream at the pace of time, so sounds end after their length and the output closes later.
void AudioEngineTest::withoutDeviceSoundsStillKeepTheirLength()
{
    AudioEngine engine;
    auto deviceOutput = std::make_unique<DeviceOutput>(
        AudioEngine::sampleRate, QMMultiMedia::DeviceOutput::noDevice(), 200);
    DeviceOutput* output = deviceOutput.get();
    engine.setOutput(std::move(deviceOutput));
    // Decoded beforehand, so that the times measured below hold the playing of the sound and not
    // its decoding.
    engine.preload(m_c);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_c), decodeTimeoutMs);

    // The second round shows that an output closed after a quiet while opens again for the next
    // sound.
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer clock;
        clock.start();
        engine.play(m_c, 1.0);
        QVERIFY(clock.elapsed() < 50);
        QTRY_VERIFY_WITH_TIMEOUT(output->isOpen(), decodeTimeoutMs);
        QVERIFY(!output->isAudible());
        QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, decodeTimeoutMs);
        // The sound lasts 120 ms; 10 ms are allowed for the grain of the clock and of the pulls.
        // Ending sooner would mean that the stream is pulled faster than time passes.
        QVERIFY2(clock.elapsed() >= 110, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(!output->isOpen(), decodeTimeoutMs);  // closed after a quiet while
    }
    // The stream moved on with time: about the length of the two sounds and the quiet after them.
    QVERIFY(engine.nextFrame() >= 2 * 44100 * 120 / 1000);
}

// In the test environment there is no sound server; on a desktop there may be one. Either way
// sounds end and the engine never holds up the caller.
void AudioEngineTest::defaultOutputNeverBlocks()
{
    // No output is set, so the engine uses the one it comes with.
    AudioEngine engine;
    QElapsedTimer clock;
    clock.start();
    engine.play(m_b, 0.1);
    engine.play(m_c, 0.1);
    QVERIFY(clock.elapsed() < 50);
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, decodeTimeoutMs);
    // Both sounds start together, so the longer one decides: 120 ms are 5292 frames.
    QVERIFY(engine.nextFrame() >= 44100 * 120 / 1000);
}

void AudioEngineTest::shutDownDropsLaterSounds()
{
    ManualEngine manual;
    manual.engine.shutDown();
    manual.engine.play(m_a, 1.0);
    manual.engine.playAt(m_a, 100, 1.0);
    manual.engine.preload(m_b);
    QCOMPARE(manual.engine.activeSounds(), 0);
    QCOMPARE(manual.engine.decodesUnderWay(), 0);
    // Lets the event loop run: a hand-over posted in spite of the shutdown would reach the mixer
    // only now, after the counts above were taken.
    QTest::qWait(50);
    QCOMPARE(manual.engine.mixer().soundCount(), 0);
}

void AudioEngineTest::engineGoingWhileDecodingIsSafe()
{
    auto engine = std::make_unique<AudioEngine>();
    engine->setOutput(std::make_unique<ManualOutput>());
    for (const QString& path : {m_a, m_b, m_c, m_click})
        engine->play(path, 0.5);
    // Starts the decodes without waiting for their results, so that the engine is destroyed in the
    // middle of them. The check after it makes sure that there is something under way.
    QCoreApplication::sendPostedEvents(engine.get(), QEvent::MetaCall);
    QVERIFY(engine->decodesUnderWay() > 0);
    engine.reset();
    QTest::qWait(50);  // reports of decoders that finished must not reach the engine that went
}

STRUMBRELLA_TEST_MAIN(AudioEngineTest)
#include "tst_AudioEngine.moc"
