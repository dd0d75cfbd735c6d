// The sound output against a sound server that misbehaves as a desktop's does: it goes away and
// comes back, it stops asking for frames for a while, or there is none. The server is a fake on
// the wall clock that records what it played, so the test hears what a listener would.
#include "FakeSoundServer.h"
#include "SampleFiles.h"

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/DeviceOutput.h>
#include <sounds/WavWriter.h>

#include <TestMain.h>

#include <QtTest>

#include <algorithm>
#include <cmath>

using QMMultiMedia::AudioEngine;
using QMMultiMedia::DeviceOutput;

namespace {

constexpr int rate = FakeSoundServer::rate;
constexpr int decodeTimeoutMs = 10000;
// Two ticks on one frame are louder than one and quieter than a chord, two chords louder than a
// chord and a tick.
constexpr float tickLevel = 0.1f;
constexpr float chordLevel = 0.3f;

qint64 framesOf(double milliseconds)
{
    return std::llround(milliseconds * rate / 1000.0);
}

double msOf(qint64 frames)
{
    return double(frames) * 1000.0 / rate;
}

// An engine whose output goes to the fake server.
struct ServedEngine
{
    explicit ServedEngine(FakeSoundServer& server, int quietMs = DeviceOutput::defaultQuietMsBeforeClosing)
    {
        auto deviceOutput = std::make_unique<DeviceOutput>(AudioEngine::sampleRate, server.factory(), quietMs);
        output = deviceOutput.get();
        engine.setOutput(std::move(deviceOutput));
    }
    AudioEngine engine;
    DeviceOutput* output = nullptr;
};

// Waits until the server's clock reaches a frame of time.
bool reached(const FakeSoundServer& server, qint64 frame)
{
    return server.frameNow() >= frame;
}

// Ways a server takes nothing for a while: the stall's length, how it goes on, and whether it lets
// the frames it holds be replaced meanwhile (a sink rendering ahead).
void addStallRows()
{
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<FakeSoundServer::AfterStall>("after");
    QTest::addColumn<bool>("answers");
    const auto keeps = FakeSoundServer::AfterStall::KeepsItsPlace;
    const auto playsOn = FakeSoundServer::AfterStall::PlaysOnWhereItStopped;
    QTest::newRow("server stopped, keeps its place") << 400 << keeps << false;
    QTest::newRow("server stopped, plays on where it stopped") << 300 << playsOn << false;
    QTest::newRow("server stopped for long, plays on where it stopped") << 900 << playsOn << false;
    QTest::newRow("sink rendered ahead, lets held frames be replaced") << 300 << playsOn << true;
    QTest::newRow("sink rendered far ahead, lets held frames be replaced") << 900 << playsOn << true;
}

// The last sound heard is a long chord whole, and nothing from the given frame on is louder than one.
void verifyLaterChordWholeAndAlone(const std::vector<float>& heard, qint64 from, const char* since)
{
    const auto loudest = std::max_element(heard.begin() + from, heard.end());
    QVERIFY2(*loudest < 0.3f, qPrintable(QStringLiteral("stacked %1 ms after %2, level %3")
                                             .arg(msOf(loudest - heard.begin() - from))
                                             .arg(QLatin1String(since))
                                             .arg(double(*loudest))));
    const auto sounding = [](float value) { return value > 0.2f; };
    const auto lastEnd = std::find_if(heard.rbegin(), heard.rend(), sounding);
    const auto lastBegin = std::find_if_not(lastEnd, heard.rend(), sounding);
    QVERIFY2(std::abs(msOf(lastBegin - lastEnd) - 1500.0) <= 1.0,
             qPrintable(QStringLiteral("the later chord sounded for %1 ms").arg(msOf(lastBegin - lastEnd))));
}

// Where a tick begins: a rise by a tick's level from one frame to the next, also over a chord.
int tickStartsIn(const std::vector<float>& heard)
{
    int starts = 0;
    for (size_t frame = 1; frame < heard.size(); ++frame) {
        if (std::abs(heard[frame] - heard[frame - 1] - tickLevel) < tickLevel / 10)
            ++starts;
    }
    return starts;
}

// Plays as a metronome does beside a player of chords: ticks on a grid 100 ms apart, each placed on
// its frame when the frame heard comes within a metronome's lead of it, and a chord asked for as soon
// as possible 40 ms after every other tick was placed, while that tick still waits for its frame.
class MetronomeWithChords
{
public:
    static constexpr int tickSpacingMs = 100;

    MetronomeWithChords(AudioEngine& engine, const QString& tick, const QString& chord, int ticks)
        : m_engine(engine), m_tick(tick), m_chord(chord), m_ticks(ticks)
    {
        m_nextTickFrame = engine.earliestFrame() + framesOf(leadMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { play(); });
        m_timer.start();
    }
    bool allPlaced() const { return m_placed == m_ticks && m_chordFrame < 0; }

private:
    // A metronome's: its own 50 ms and the stream's latency.
    static constexpr int leadMs = 80;
    static constexpr int chordAfterMs = 40;

    void play()
    {
        const qint64 heard = m_engine.heardFrame();
        if (m_chordFrame >= 0 && heard >= m_chordFrame) {
            m_engine.play(m_chord, 1.0);
            m_chordFrame = -1;
        }
        if (m_placed == m_ticks || heard < m_nextTickFrame - framesOf(leadMs))
            return;
        m_engine.playAt(m_tick, m_nextTickFrame, 1.0);
        if (m_placed % 2 == 0)
            m_chordFrame = heard + framesOf(chordAfterMs);
        ++m_placed;
        m_nextTickFrame += framesOf(tickSpacingMs);
    }

    AudioEngine& m_engine;
    const QString m_tick;
    const QString m_chord;
    const int m_ticks;
    int m_placed = 0;
    qint64 m_nextTickFrame = 0;
    qint64 m_chordFrame = -1;
    QTimer m_timer;
};

constexpr double clickSpacingMs = 250;

// Clicks on the timeline every clickSpacingMs, the first 100 ms after the earliest frame; its frame.
qint64 placeClicks(AudioEngine& engine, const QString& click, int clicks)
{
    const qint64 first = engine.earliestFrame() + framesOf(100);
    for (int i = 0; i < clicks; ++i)
        engine.playAt(click, first + framesOf(clickSpacingMs * i), 1.0);
    return first;
}

// The frame the engine says is heard, read beside the server's frame of time every few milliseconds
// while the stream plays, from now until stopped. A reading in which this thread was held up (a busy
// machine) has no one frame of time to set it beside, and is left out.
class HeardFrameReadings
{
public:
    struct Reading
    {
        qint64 serverFrame;
        qint64 heardFrame;
    };

    HeardFrameReadings(const FakeSoundServer& server, ServedEngine& served)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &server, &served] {
            if (!served.output->isAudible())
                return;
            const qint64 before = server.frameNow();
            const qint64 heard = served.engine.heardFrame();
            const qint64 after = server.frameNow();
            if (after - before <= framesOf(sharpReadingMs))
                m_taken.push_back({(before + after) / 2, heard});
            else
                ++m_heldUp;
        });
        m_timer.start();
    }
    void stop()
    {
        m_timer.stop();
        if (m_heldUp > 0)
            qInfo("%d readings of the heard frame left out, the machine held them up", m_heldUp);
    }
    const std::vector<Reading>& taken() const { return m_taken; }

private:
    static constexpr int sharpReadingMs = 1;
    QTimer m_timer;
    std::vector<Reading> m_taken;
    int m_heldUp = 0;
};

}  // namespace

Q_DECLARE_METATYPE(FakeSoundServer::AfterStall)

class DeviceOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void soundComesBackWhenTheServerDoes_data();
    void soundComesBackWhenTheServerDoes();
    void runningShortLeavesOnlyTheShortfallSilent_data();
    void runningShortLeavesOnlyTheShortfallSilent();
    void soundsAskedForWhileTheServerTakesNothingNeverStack_data();
    void soundsAskedForWhileTheServerTakesNothingNeverStack();
    void ticksPlayedBesideChordsAreNeverLost_data();
    void ticksPlayedBesideChordsAreNeverLost();
    void withoutServerSoundsPassSilentlyAndTriesAreFew();
    void newSoundsGoIntoWhatTheServerHolds_data();
    void newSoundsGoIntoWhatTheServerHolds();
    void newSoundsAreExpectedHeardOnlyWhereADeviceCanPlay();
    void newSoundsAreExpectedHeardOnceTheStreamReachedTheServerAgain();
    void soundThatResumesTheStreamWaitsForNoWord();
    void bufferToldIsThatOfTheStreamThatPlays();
    void streamMadeAheadLetsTheFirstSoundStartSoon_data();
    void streamMadeAheadLetsTheFirstSoundStartSoon();
    void soundsAskedBeforeAJustStartedSinkToldWhereItPlaysNeverStack_data();
    void soundsAskedBeforeAJustStartedSinkToldWhereItPlaysNeverStack();
    void chordAskedJustAfterTheHeldOneStartsNeverStacks_data();
    void chordAskedJustAfterTheHeldOneStartsNeverStacks();
    void chordAskedAsAStalledServerPlaysOnNeverStacks_data();
    void chordAskedAsAStalledServerPlaysOnNeverStacks();
    void streamPausesForQuietAfterAChordTookTheWaitingOnesPlace_data();
    void streamPausesForQuietAfterAChordTookTheWaitingOnesPlace();
    void soundAskedAsTheServerComesBackIsHeardOnceWhole_data();
    void soundAskedAsTheServerComesBackIsHeardOnceWhole();
    void wordThatComesAfterTheCloseIsStale();
    void heardFrameKeepsToTheSound_data();
    void heardFrameKeepsToTheSound();
    void heardFrameFollowsADelayThatChanges_data();
    void heardFrameFollowsADelayThatChanges();
    void ticksKeepTheirGridWhileTheAnswersWander_data();
    void ticksKeepTheirGridWhileTheAnswersWander();

private:
    QString constant(const QString& name, int milliseconds, float level);

    SampleFiles m_files;
    QString m_click;
    QString m_loudClick;
    QString m_held;
    QString m_tick;
    QString m_chord;
};

QString DeviceOutputTest::constant(const QString& name, int milliseconds, float level)
{
    return m_files.write(name, WavWriter::encode(std::vector<float>(size_t(framesOf(milliseconds)), level)));
}

void DeviceOutputTest::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_click = constant(QStringLiteral("click.wav"), 3, 0.25f);
    m_loudClick = constant(QStringLiteral("loud.wav"), 3, 0.5f);
    m_held = constant(QStringLiteral("held.wav"), 1500, 0.25f);
    m_tick = constant(QStringLiteral("tick.wav"), 3, tickLevel);
    m_chord = constant(QStringLiteral("chord.wav"), 20, chordLevel);
    QVERIFY(!m_click.isEmpty() && !m_loudClick.isEmpty() && !m_held.isEmpty() && !m_tick.isEmpty()
            && !m_chord.isEmpty());
}

void DeviceOutputTest::soundComesBackWhenTheServerDoes_data()
{
    QTest::addColumn<int>("downMs");
    QTest::newRow("down for a moment") << 300;
    QTest::newRow("down for over a second") << 1200;
}

// Clicks placed every 100 ms on the timeline while the server goes away and comes back: those due
// while it is away are never heard, not even later; once it is back the stream runs again by
// itself, soon, and every click heard lies on the grid of the first, as the timeline ran on.
void DeviceOutputTest::soundComesBackWhenTheServerDoes()
{
    QFETCH(int, downMs);
    FakeSoundServer server;
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);

    const int clicks = 25 + downMs / 100;
    const qint64 first = engine.earliestFrame() + framesOf(100);
    for (int click = 0; click < clicks; ++click)
        engine.playAt(m_click, first + framesOf(100.0 * click), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    const qint64 start = server.frameNow();

    QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(700)), 5000);
    server.setUp(false);
    const qint64 downAt = server.frameNow();
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->isAudible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, downAt + framesOf(downMs - 100)), 5000);
    engine.play(m_loudClick, 1.0);  // asked for while there is no server
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, downAt + framesOf(downMs)), 5000);
    server.setUp(true);
    const qint64 upAt = server.frameNow();
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    const qint64 allPlayed = server.frameNow() + framesOf(50);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, allPlayed), 5000);

    const std::vector<FakeSoundServer::Onset> heard = server.onsets(0.1f);
    QVERIFY(!heard.empty());
    const qint64 origin = heard.front().frame;
    int heardAfterReturn = 0;
    qint64 firstAfterReturn = -1;
    for (const FakeSoundServer::Onset& onset : heard) {
        const QByteArray where = QByteArray::number(msOf(onset.frame - upAt)) + " ms after the return";
        QVERIFY2(onset.level < 0.4f, "the sound asked for without a server is heard " + where);
        QVERIFY2(onset.frame < downAt || onset.frame >= upAt, "a click is heard without a server");
        const double clicksIn = msOf(onset.frame - origin) / 100.0;
        QVERIFY2(std::abs(clicksIn - std::round(clicksIn)) * 100.0 <= 5.0,
                 "a click lies " + QByteArray::number((clicksIn - std::round(clicksIn)) * 100.0)
                     + " ms off the grid, " + where);
        if (onset.frame >= upAt) {
            ++heardAfterReturn;
            if (firstAfterReturn < 0)
                firstAfterReturn = onset.frame;
        }
    }
    // Due after the return: the clicks from the return to the last one.
    const double lastClickMs = msOf(origin - upAt) + 100.0 * (clicks - 1);
    QVERIFY2(heardAfterReturn > 0, "no sound after the server came back");
    const double backAfterMs = msOf(firstAfterReturn - upAt);
    QVERIFY2(backAfterMs <= 1000.0, qPrintable(QStringLiteral("sound back after %1 ms").arg(backAfterMs)));
    QVERIFY2(heardAfterReturn >= int((lastClickMs - backAfterMs) / 100.0),
             qPrintable(QStringLiteral("%1 clicks heard after the return").arg(heardAfterReturn)));
}

void DeviceOutputTest::runningShortLeavesOnlyTheShortfallSilent_data()
{
    QTest::addColumn<int>("stallMs");
    QTest::newRow("a little over the buffer") << 45;
    QTest::newRow("far over the buffer") << 150;
}

// The server stops asking for frames for longer than its buffer holds, in the middle of a held
// note: it plays silence for the shortfall and no more, the stream stays open, and the note and a
// sound placed after it keep their times.
void DeviceOutputTest::runningShortLeavesOnlyTheShortfallSilent()
{
    QFETCH(int, stallMs);
    constexpr int bufferMs = 30;
    FakeSoundServer server(bufferMs);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_held);
    engine.preload(m_loudClick);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().count() == 2, decodeTimeoutMs);
    const qint64 heldFrame = engine.earliestFrame() + framesOf(100);
    constexpr double clickAfterMs = 1800;
    engine.playAt(m_held, heldFrame, 1.0);
    engine.playAt(m_loudClick, heldFrame + framesOf(clickAfterMs), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    const qint64 start = server.frameNow();
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(500)), 5000);
    server.stallFor(stallMs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    const qint64 allPlayed = server.frameNow() + framesOf(100);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, allPlayed), 5000);

    QCOMPARE(server.openings(), 1);
    const std::vector<float> heard = server.heard();
    const auto held = [](float value) { return value > 0.1f && value < 0.4f; };
    const auto begin = std::find_if(heard.begin(), heard.end(), held);
    const auto end = std::find_if(heard.rbegin(), heard.rend(), held).base();
    QVERIFY(begin < end);
    qint64 holes = 0;
    qint64 longestHole = 0;
    for (auto frame = begin; frame < end;) {
        const auto hole = std::find_if_not(frame, end, held);
        frame = std::find_if(hole, end, held);
        holes += frame - hole;
        longestHole = std::max<qint64>(longestHole, frame - hole);
    }
    const double shortfallMs = stallMs - bufferMs;
    // The server looks every 2 ms, so the hole may be a look or two longer or shorter.
    QVERIFY2(std::abs(msOf(longestHole) - shortfallMs) <= 5.0, qPrintable(QString::number(msOf(longestHole))));
    QVERIFY2(holes == longestHole, "more than one hole");
    QVERIFY2(std::abs(msOf(end - begin) - 1500.0) <= 0.1,
             qPrintable(QStringLiteral("the note ended %1 ms after its start").arg(msOf(end - begin))));
    const auto click = std::find_if(heard.begin(), heard.end(), [](float value) { return value > 0.4f; });
    QVERIFY(click != heard.end());
    QVERIFY2(std::abs(msOf(click - begin) - clickAfterMs) <= 0.1,
             qPrintable(QStringLiteral("the click came %1 ms after the note").arg(msOf(click - begin))));
}

void DeviceOutputTest::soundsAskedForWhileTheServerTakesNothingNeverStack_data()
{
    addStallRows();
}

// Ticks placed every 100 ms, as a metronome places them, while the server takes nothing for a while
// and a chord is asked for three times meanwhile. None of them start together once it goes on: the
// ticks whose moment passed are never heard and the later ones keep the grid, and the chord starts
// once, for the last time it was asked for, no louder than alone.
void DeviceOutputTest::soundsAskedForWhileTheServerTakesNothingNeverStack()
{
    QFETCH(int, stallMs);
    QFETCH(FakeSoundServer::AfterStall, after);
    QFETCH(bool, answers);
    // The machine may hold the test up past the stall, where the case cannot be judged: tried again.
    constexpr int maxAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        FakeSoundServer server;
        ServedEngine served(server);
        AudioEngine& engine = served.engine;
        engine.preload(m_tick);
        engine.preload(m_chord);
        QTRY_VERIFY_WITH_TIMEOUT(engine.cache().count() == 2, decodeTimeoutMs);
        const qint64 firstTick = engine.earliestFrame() + framesOf(100);
        const int ticks = 12 + stallMs / 100;
        for (int tick = 0; tick < ticks; ++tick)
            engine.playAt(m_tick, firstTick + framesOf(100.0 * tick), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
        const qint64 start = server.frameNow();
        QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(350)), 5000);

        server.stallFor(stallMs, after, answers);
        const qint64 stalledAt = server.frameNow();
        for (const int chordAtMs : {50, stallMs / 2, stallMs - 50}) {
            QTRY_VERIFY_WITH_TIMEOUT(reached(server, stalledAt + framesOf(chordAtMs)), 5000);
            engine.play(m_chord, 1.0);
        }
        // Held up until the server went on, the last chord was not asked for while it took nothing.
        if (reached(server, stalledAt + framesOf(stallMs))) {
            QVERIFY2(attempt < maxAttempts, "held up past the stall every time: nothing could be judged");
            qInfo("attempt %d: the last chord was asked for after the stall; again", attempt);
            continue;
        }
        QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
        const qint64 allPlayed = server.frameNow() + framesOf(50);
        QTRY_VERIFY_WITH_TIMEOUT(reached(server, allPlayed), 5000);

        const std::vector<float> heard = server.heard();
        const auto loudest = std::max_element(heard.begin() + stalledAt, heard.end());
        QVERIFY2(*loudest < chordLevel + tickLevel * 1.5f,
                 qPrintable(QStringLiteral("sounds stacked %1 ms after the stall began, level %2")
                                .arg(msOf(loudest - heard.begin() - stalledAt))
                                .arg(double(*loudest))));
        // Two ticks on one frame hold their summed level for a tick's length; a chord fading out for a
        // later one only passes through it.
        const qint64 aMillisecond = framesOf(1);
        qint64 twoTicks = stalledAt;
        const auto twoTicksAt = [&](qint64 frame) {
            const float level = heard[size_t(frame)];
            return level > tickLevel * 1.5f && level < tickLevel * 2.5f
                   && std::abs(heard[size_t(frame + aMillisecond)] - level) < 1e-4f;
        };
        while (twoTicks + aMillisecond < qint64(heard.size()) && !twoTicksAt(twoTicks))
            ++twoTicks;
        QVERIFY2(
            twoTicks + aMillisecond >= qint64(heard.size()),
            qPrintable(QStringLiteral("ticks stacked %1 ms after the stall began").arg(msOf(twoTicks - stalledAt))));
        std::vector<FakeSoundServer::Onset> chords = server.onsets(chordLevel * 0.8f);
        chords.erase(
            std::remove_if(chords.begin(), chords.end(),
                           [stalledAt](const FakeSoundServer::Onset& onset) { return onset.frame < stalledAt; }),
            chords.end());
        QCOMPARE(chords.size(), size_t(1));

        // Every tick heard lies on the grid of the first. (A server that plays on where it stopped
        // plays a tick or two later by the stall before the output follows it: a whole number of the
        // ticks' spacing here.)
        const std::vector<FakeSoundServer::Onset> onsets = server.onsets(tickLevel * 0.5f);
        QVERIFY(!onsets.empty());
        const qint64 origin = onsets.front().frame;
        int ticksHeard = 0;
        for (const FakeSoundServer::Onset& onset : onsets) {
            if (onset.level > chordLevel * 0.8f)
                continue;
            ++ticksHeard;
            const double ticksIn = msOf(onset.frame - origin) / 100.0;
            QVERIFY2(std::abs(ticksIn - std::round(ticksIn)) * 100.0 <= 5.0,
                     qPrintable(QStringLiteral("a tick lies %1 ms off the grid, %2 ms after the stall began")
                                    .arg((ticksIn - std::round(ticksIn)) * 100.0)
                                    .arg(msOf(onset.frame - stalledAt))));
        }
        QVERIFY2(ticksHeard >= ticks - stallMs / 100 - 2, qPrintable(QString::number(ticksHeard)));
        return;
    }
}

void DeviceOutputTest::ticksPlayedBesideChordsAreNeverLost_data()
{
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<FakeSoundServer::AfterStall>("after");
    QTest::addColumn<bool>("answers");
    const auto keeps = FakeSoundServer::AfterStall::KeepsItsPlace;
    const auto playsOn = FakeSoundServer::AfterStall::PlaysOnWhereItStopped;
    QTest::newRow("server steady") << 0 << keeps << false;
    QTest::newRow("server stopped, keeps its place") << 400 << keeps << false;
    QTest::newRow("server stopped, plays on where it stopped") << 300 << playsOn << false;
    QTest::newRow("sink rendered ahead, lets held frames be replaced") << 300 << playsOn << true;
}

// The metronome ticks while chords are asked for between its ticks, and the server may take nothing
// for a while meanwhile. A chord asked for as soon as possible takes the place of one asked for before
// it that still waits, but never that of a tick waiting for its frame: every tick is heard, but for
// those whose frames passed while the server took nothing.
void DeviceOutputTest::ticksPlayedBesideChordsAreNeverLost()
{
    QFETCH(int, stallMs);
    QFETCH(FakeSoundServer::AfterStall, after);
    QFETCH(bool, answers);
    FakeSoundServer server;
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_tick);
    engine.preload(m_chord);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().count() == 2, decodeTimeoutMs);

    constexpr int ticks = 30;
    MetronomeWithChords playing(engine, m_tick, m_chord, ticks);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    const qint64 start = server.frameNow();
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(1000)), 5000);
    if (stallMs > 0)
        server.stallFor(stallMs, after, answers);
    QTRY_VERIFY_WITH_TIMEOUT(playing.allPlaced(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    const qint64 allPlayed = server.frameNow() + framesOf(50);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, allPlayed), 5000);

    // Those whose frames passed unheard during the stall, one more where a tick is cut by its end.
    const int passedUnheard = stallMs > 0 ? stallMs / MetronomeWithChords::tickSpacingMs + 1 : 0;
    const int heard = tickStartsIn(server.heard());
    QVERIFY2(heard <= ticks && heard >= ticks - passedUnheard,
             qPrintable(QStringLiteral("%1 of %2 ticks heard").arg(heard).arg(ticks)));
}

void DeviceOutputTest::newSoundsGoIntoWhatTheServerHolds_data()
{
    QTest::addColumn<bool>("serverLetsReplace");
    QTest::newRow("server lets the stream replace what it holds") << true;
    QTest::newRow("server plays all it was given") << false;
}

// A server that holds a long buffer: a sound asked for while the stream plays is heard soon after
// it is asked for where the server lets the frames it holds be written again, and only after all
// it holds otherwise.
void DeviceOutputTest::newSoundsGoIntoWhatTheServerHolds()
{
    QFETCH(bool, serverLetsReplace);
    constexpr int bufferMs = 300;
    FakeSoundServer server(bufferMs);
    server.setReplacesHeldFrames(serverLetsReplace);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);
    engine.play(m_click, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(server.onsets(0.1f).size(), size_t(1), 5000);
    // Only once the first click has been heard to its end, so the second cannot run into it.
    const qint64 firstEnded = server.onsets(0.1f).front().frame + framesOf(3 + 10);
    QTRY_VERIFY_WITH_TIMEOUT(server.played() >= firstEnded, 5000);

    const qint64 asked = server.frameNow();
    engine.play(m_click, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(server.onsets(0.1f).size(), size_t(2), 5000);
    const double delayMs = msOf(server.onsets(0.1f).back().frame - asked);
    const QString heard = QStringLiteral("heard %1 ms after it was asked for").arg(delayMs);
    if (serverLetsReplace)
        QVERIFY2(delayMs < bufferMs / 3.0, qPrintable(heard));
    else
        QVERIFY2(delayMs > bufferMs * 0.8, qPrintable(heard));
    QCOMPARE(server.openings(), 1);
}

// No sound server at all (a machine without sound): sounds end after their length, the device is
// tried now and then while they play, and not at all once the output has closed for quiet.
void DeviceOutputTest::withoutServerSoundsPassSilentlyAndTriesAreFew()
{
    FakeSoundServer server;
    server.setUp(false);
    ServedEngine served(server, 300);
    AudioEngine& engine = served.engine;
    engine.preload(m_held);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_held), decodeTimeoutMs);
    QElapsedTimer clock;
    clock.start();
    engine.play(m_held, 1.0);
    QVERIFY(clock.elapsed() < 50);
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    QVERIFY2(clock.elapsed() >= 1450, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->isOpen(), 5000);
    const int tries = server.openings();
    QVERIFY2(tries >= 2 && tries <= int(clock.elapsed() / 500) + 2, qPrintable(QString::number(tries)));
    QVERIFY(server.onsets(0.1f).empty());
    // Closed: nothing tries any more.
    const qint64 closedAt = server.frameNow();
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, closedAt + framesOf(1200)), 5000);
    QCOMPARE(server.openings(), tries);
}

// Whether a sound asked for now is to be heard, which a picture waiting for its sound goes by: yes
// with a closed stream that opens for it, no without a device or while the server is away, and
// yes again as soon as the stream opened again reaches the server that came back.
void DeviceOutputTest::newSoundsAreExpectedHeardOnlyWhereADeviceCanPlay()
{
    const DeviceOutput silent(AudioEngine::sampleRate, DeviceOutput::noDevice());
    QVERIFY(!silent.willHearNewSounds());

    FakeSoundServer server;
    ServedEngine served(server, 300);
    AudioEngine& engine = served.engine;
    QVERIFY2(served.output->willHearNewSounds(), "a closed stream that has never failed");
    engine.preload(m_held);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_held), decodeTimeoutMs);
    engine.play(m_held, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    QVERIFY(served.output->willHearNewSounds());

    server.setUp(false);
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->willHearNewSounds(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(server.openings() >= 3, 5000);  // tried again while away
    QVERIFY(!served.output->willHearNewSounds());

    server.setStartDelayMs(1000);
    server.setUp(true);
    engine.play(m_held, 1.0);  // sounds on while the stream is opened again
    QTRY_VERIFY_WITH_TIMEOUT(served.output->willHearNewSounds(), 5000);
    QVERIFY2(!served.output->isAudible(), "expected heard only once the stream opened again runs");
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    QVERIFY(served.output->willHearNewSounds());
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->isOpen(), 10000);
    QVERIFY2(served.output->willHearNewSounds(), "a stream closed for quiet after it ran");
}

// The server comes back while the output keeps time without it, and the output reaches it again by
// itself, no sound asked for then. From the moment the stream opened again has reached the server, a
// sound asked for is expected heard, so a picture waits for it, also while the server takes its time
// to start the stream.
void DeviceOutputTest::newSoundsAreExpectedHeardOnceTheStreamReachedTheServerAgain()
{
    FakeSoundServer server;
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);
    engine.play(m_click, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    server.setUp(false);
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->willHearNewSounds(), 5000);

    server.setStartDelayMs(1000);
    const int openings = server.openings();
    server.setUp(true);
    QTRY_VERIFY_WITH_TIMEOUT(server.openings() > openings, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->willHearNewSounds() && !served.output->isAudible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    QVERIFY(served.output->willHearNewSounds());
}

// A server whose streams tell where they play only a while after they start. The first stream
// waits for that word, as the sink it plays on may have just started and render far ahead; a sound
// that opens the stream again after a quiet while, on a sink that played it before, is heard at
// once, as the first chord a musician plays after a pause.
void DeviceOutputTest::soundThatResumesTheStreamWaitsForNoWord()
{
    constexpr int firstWordMs = 300;
    FakeSoundServer server;
    server.setFirstWordAfterMs(firstWordMs);
    ServedEngine served(server, 300);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);
    const auto heardAfterAsking = [&] {
        const size_t before = server.onsets(0.1f).size();
        const qint64 asked = server.frameNow();
        engine.play(m_click, 1.0);
        [&] { QTRY_COMPARE_WITH_TIMEOUT(server.onsets(0.1f).size(), before + 1, 5000); }();
        return msOf(server.onsets(0.1f).back().frame - asked);
    };
    const double firstMs = heardAfterAsking();
    QVERIFY2(firstMs >= firstWordMs * 0.8,
             qPrintable(QStringLiteral("the first sound heard after %1 ms").arg(firstMs)));
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->isOpen(), 5000);
    const double resumedMs = heardAfterAsking();
    QVERIFY2(resumedMs < firstWordMs / 3.0,
             qPrintable(QStringLiteral("the sound after a quiet while heard after %1 ms").arg(resumedMs)));
    // The server restarted while the stream was paused: the stream is made anew, on a sink that may
    // have just started, and the sound waits for the word as the first one did.
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->isOpen(), 5000);
    server.setUp(false);
    server.setUp(true);
    const double afterRestartMs = heardAfterAsking();
    QVERIFY2(
        afterRestartMs >= firstWordMs * 0.8,
        qPrintable(QStringLiteral("the sound after a restart while paused heard after %1 ms").arg(afterRestartMs)));
}

// A server that takes longer to start a stream than the output waits between its looks at the
// device, with a longer buffer than the device tries first: the output tells no buffer length until
// the stream plays, and then the stream's, never the length tried while the stream was being made.
void DeviceOutputTest::bufferToldIsThatOfTheStreamThatPlays()
{
    constexpr int streamBufferMs = 60;
    FakeSoundServer server(streamBufferMs);
    server.setStartDelayMs(800);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);
    engine.play(m_click, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->bufferMs() > 0, 5000);
    QCOMPARE(served.output->bufferMs(), streamBufferMs);
}

void DeviceOutputTest::streamMadeAheadLetsTheFirstSoundStartSoon_data()
{
    QTest::addColumn<int>("askedAfterMs");
    QTest::newRow("asked once the stream is made") << 900;
    QTest::newRow("asked while it is made") << 200;
}

// The output is got ready as the program starts, on a server that takes long to make a stream: the
// first sound resumes the stream made meanwhile, or takes over the one being made, instead of waiting
// for a stream of its own.
void DeviceOutputTest::streamMadeAheadLetsTheFirstSoundStartSoon()
{
    QFETCH(int, askedAfterMs);
    constexpr int makingMs = 600;
    // A running stream takes its buffer (30 ms) to play a sound; the rest is the machine's leeway.
    constexpr int leewayMs = 120;
    FakeSoundServer server;
    server.setStartDelayMs(makingMs);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);
    const qint64 start = server.frameNow();
    engine.prepareOutput();
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(askedAfterMs)), 5000);
    QCOMPARE(server.onsets(0.1f).size(), size_t(0));
    const qint64 asked = server.frameNow();
    engine.play(m_click, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(server.onsets(0.1f).size(), size_t(1), 5000);
    const double heardMs = msOf(server.onsets(0.1f).front().frame - asked);
    const double dueMs = std::max(msOf(start + framesOf(makingMs) - asked), 0.0);
    QVERIFY2(heardMs <= dueMs + leewayMs,
             qPrintable(QStringLiteral("the first sound heard %1 ms after it was asked for; the stream made ahead "
                                       "could play it after %2 ms")
                            .arg(heardMs, 0, 'f', 0)
                            .arg(dueMs, 0, 'f', 0)));
}

void DeviceOutputTest::soundsAskedBeforeAJustStartedSinkToldWhereItPlaysNeverStack_data()
{
    QTest::addColumn<int>("aheadMs");
    QTest::newRow("a second ahead") << 1000;
    // As far ahead as PulseAudio's null sink at its own latency renders when it starts.
    QTest::newRow("two seconds ahead") << 2000;
}

// A sink just started that renders far ahead: it takes the frames at once but plays them a second
// or two later, and tells so only then. The chords asked for until it tells never sound one after
// another that much late, each on top of the ringing of the last: they wait for its word, and of
// them only the latest starts.
void DeviceOutputTest::soundsAskedBeforeAJustStartedSinkToldWhereItPlaysNeverStack()
{
    QFETCH(int, aheadMs);
    FakeSoundServer server;
    server.setSinkDelayMs(aheadMs);
    server.setFirstWordAfterMs(aheadMs);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_chord);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_chord), decodeTimeoutMs);
    const qint64 start = server.frameNow();
    for (const double askedAt : {0.0, 0.4, 0.6, 0.8}) {
        QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(askedAt * aheadMs)), 5000);
        engine.play(m_chord, 1.0);
    }
    const qint64 allHeard = server.frameNow() + framesOf(2 * aheadMs + 500);
    QTRY_VERIFY_WITH_TIMEOUT(server.played() >= allHeard, 10000);
    const std::vector<FakeSoundServer::Onset> chords = server.onsets(chordLevel * 0.8f);
    QStringList heard;
    for (const FakeSoundServer::Onset& onset : chords)
        heard << QString::number(msOf(onset.frame - start), 'f', 0);
    QVERIFY2(chords.size() == 1,
             qPrintable(QStringLiteral("chords heard at %1 ms").arg(heard.join(QStringLiteral(", ")))));
}

void DeviceOutputTest::chordAskedJustAfterTheHeldOneStartsNeverStacks_data()
{
    QTest::addColumn<int>("afterWordMs");
    QTest::newRow("just after the word") << 20;
    QTest::newRow("before the held one is heard") << 200;
}

// A sink just started that renders ahead: it takes the frames at once, plays them a while later, and
// tells so only after a while. A long chord asked for meanwhile waits for its word and starts then,
// much later than asked; the next one, asked for just after, comes too late to take it out of the
// frames the server took. The two never sound on top of each other: the later one is heard whole,
// and nothing louder than one alone.
void DeviceOutputTest::chordAskedJustAfterTheHeldOneStartsNeverStacks()
{
    QFETCH(int, afterWordMs);
    constexpr int wordAfterMs = 600;
    FakeSoundServer server;
    server.setSinkDelayMs(300);
    server.setFirstWordAfterMs(wordAfterMs);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_held);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_held), decodeTimeoutMs);
    const qint64 start = server.frameNow();
    engine.play(m_held, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(wordAfterMs + afterWordMs)), 5000);
    engine.play(m_held, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    const qint64 allPlayed = server.frameNow() + framesOf(400);
    QTRY_VERIFY_WITH_TIMEOUT(server.played() >= allPlayed, 5000);

    verifyLaterChordWholeAndAlone(server.heard(), start, "the first was asked for");
}

void DeviceOutputTest::chordAskedAsAStalledServerPlaysOnNeverStacks_data()
{
    addStallRows();
}

// A long chord asked for while the server takes nothing goes into the frames it holds, or waits for
// it, and sounds once it goes on, much later than asked; the next one is asked for just after. The two
// never sound on top of each other, and the later one is heard whole.
void DeviceOutputTest::chordAskedAsAStalledServerPlaysOnNeverStacks()
{
    QFETCH(int, stallMs);
    QFETCH(FakeSoundServer::AfterStall, after);
    QFETCH(bool, answers);
    FakeSoundServer server;
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    engine.preload(m_held);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().count() == 2, decodeTimeoutMs);
    engine.play(m_click, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    const qint64 start = server.frameNow();
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(100)), 5000);

    server.stallFor(stallMs, after, answers);
    const qint64 stalledAt = server.frameNow();
    for (const int chordAtMs : {stallMs / 2, stallMs + 60}) {
        QTRY_VERIFY_WITH_TIMEOUT(reached(server, stalledAt + framesOf(chordAtMs)), 5000);
        engine.play(m_held, 1.0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    const qint64 allPlayed = server.frameNow() + framesOf(50);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, allPlayed), 5000);

    verifyLaterChordWholeAndAlone(server.heard(), stalledAt, "the stall began");
}

void DeviceOutputTest::streamPausesForQuietAfterAChordTookTheWaitingOnesPlace_data()
{
    QTest::addColumn<FakeSoundServer::AfterStall>("after");
    QTest::addColumn<bool>("answers");
    QTest::newRow("server stopped, keeps its place") << FakeSoundServer::AfterStall::KeepsItsPlace << false;
    QTest::newRow("server stopped, plays on where it stopped")
        << FakeSoundServer::AfterStall::PlaysOnWhereItStopped << false;
    // The first chord goes into the frames the server holds and sounds there, longer than they are,
    // when the second takes its place.
    QTest::newRow("sink rendered ahead, lets held frames be replaced")
        << FakeSoundServer::AfterStall::PlaysOnWhereItStopped << true;
}

// Two long chords asked for apart while the server takes nothing: the later takes the earlier's place,
// and once it has been heard the output pauses its stream for quiet, as after any sound.
void DeviceOutputTest::streamPausesForQuietAfterAChordTookTheWaitingOnesPlace()
{
    QFETCH(FakeSoundServer::AfterStall, after);
    QFETCH(bool, answers);
    constexpr int quietMs = 300;
    constexpr int stallMs = 400;
    FakeSoundServer server;
    ServedEngine served(server, quietMs);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    engine.preload(m_held);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().count() == 2, decodeTimeoutMs);
    engine.play(m_click, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    const qint64 start = server.frameNow();
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, start + framesOf(100)), 5000);

    server.stallFor(stallMs, after, answers);
    const qint64 stalledAt = server.frameNow();
    for (const int chordAtMs : {50, 200}) {
        QTRY_VERIFY_WITH_TIMEOUT(reached(server, stalledAt + framesOf(chordAtMs)), 5000);
        engine.play(m_held, 1.0);
    }
    // The later chord sounds for 1.5 s once the server goes on; the quiet after it, 0.3 s.
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->isOpen(), stallMs + 1500 + quietMs + 5000);
    QCOMPARE(engine.activeSounds(), 0);
    std::vector<FakeSoundServer::Onset> chords = server.onsets(0.2f);
    chords.erase(std::remove_if(chords.begin(), chords.end(),
                                [stalledAt](const FakeSoundServer::Onset& onset) { return onset.frame < stalledAt; }),
                 chords.end());
    QCOMPARE(chords.size(), size_t(1));
}

void DeviceOutputTest::soundAskedAsTheServerComesBackIsHeardOnceWhole_data()
{
    QTest::addColumn<bool>("askedWhileAway");
    QTest::newRow("nothing asked while the server was away") << false;
    QTest::newRow("another asked just before it came back") << true;
}

// A long chord asked for just as the server came back, while the output has not reached it again:
// it is heard once the stream runs again, whole from its start, and no louder than alone, although
// the silent clock that keeps time while the server is away had started it. So it is when another
// long chord was asked for while the server was away, just before: that one, which the clock started
// too, does not carry on from its middle beneath it once the stream runs.
void DeviceOutputTest::soundAskedAsTheServerComesBackIsHeardOnceWhole()
{
    QFETCH(bool, askedWhileAway);
    FakeSoundServer server;
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_held);
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().count() == 2, decodeTimeoutMs);
    engine.play(m_click, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    server.setUp(false);
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->willHearNewSounds(), 5000);
    const int openings = server.openings();
    QTRY_VERIFY_WITH_TIMEOUT(server.openings() > openings, 5000);  // tried again while away
    if (askedWhileAway) {
        const qint64 askedAt = server.frameNow();
        engine.play(m_held, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(engine.mixer().soundCount() > 0, 5000);
        // Tried again for it, and still away; the next chord is asked for well apart from it.
        const int triedBefore = server.openings();
        QTRY_VERIFY_WITH_TIMEOUT(server.openings() > triedBefore, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(reached(server, askedAt + framesOf(100)), 5000);
    }
    // The stream opened again runs a while after the chord is asked for: the clock starts it meanwhile.
    server.setStartDelayMs(150);
    server.setUp(true);
    const qint64 upAt = server.frameNow();
    engine.play(m_held, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    const qint64 allPlayed = server.frameNow() + framesOf(50);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, allPlayed), 5000);

    std::vector<FakeSoundServer::Onset> onsets = server.onsets(0.1f);
    onsets.erase(std::remove_if(onsets.begin(), onsets.end(),
                                [upAt](const FakeSoundServer::Onset& onset) { return onset.frame < upAt; }),
                 onsets.end());
    QCOMPARE(onsets.size(), size_t(1));
    const std::vector<float> heard = server.heard();
    const auto held = [](float value) { return value > 0.1f; };
    const auto begin = std::find_if(heard.begin() + onsets.front().frame, heard.end(), held);
    const auto end = std::find_if_not(begin, heard.end(), held);
    QVERIFY2(std::abs(msOf(end - begin) - 1500.0) <= 1.0,
             qPrintable(QStringLiteral("the chord sounded for %1 ms").arg(msOf(end - begin))));
    const float loudest = *std::max_element(begin, end);
    QVERIFY2(loudest < 0.3f, qPrintable(QStringLiteral("the chord peaked at %1").arg(double(loudest))));
}

// A device that says it runs only as it is closed, its word already under way: the output, closed
// for quiet after it gave up waiting, is not taken for playing by that word.
void DeviceOutputTest::wordThatComesAfterTheCloseIsStale()
{
    FakeSoundServer server;
    server.setStartDelayMs(60000);
    server.setReportsStartWhenClosed(true);
    ServedEngine served(server, 300);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);
    engine.play(m_click, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isOpen(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!served.output->isOpen(), 10000);
    // The word is handled within the output thread's next turn; nothing may change for a while after.
    QElapsedTimer watched;
    watched.start();
    while (watched.elapsed() < 200) {
        QVERIFY2(!served.output->isAudible(), "a closed output says it plays");
        QTest::qWait(5);
    }
    QCOMPARE(server.openings(), 1);
}

void DeviceOutputTest::heardFrameKeepsToTheSound_data()
{
    QTest::addColumn<int>("sinkDelayMs");
    QTest::newRow("heard as the server takes the frames") << 0;
    QTest::newRow("heard 60 ms later, told from the first word") << 60;
}

// Clicks every 250 ms, started from a closed stream; all the while the frame the engine says is
// heard is compared with the server's clock. The clicks tie the two together: the frame heard at
// any moment lies as far from the server's frame then as each click's frame lies from the moment
// it was heard.
void DeviceOutputTest::heardFrameKeepsToTheSound()
{
    QFETCH(int, sinkDelayMs);
    FakeSoundServer server;
    server.setStartDelayMs(100);
    server.setSinkDelayMs(sinkDelayMs);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);

    constexpr int clicks = 12;
    const qint64 first = placeClicks(engine, m_click, clicks);
    HeardFrameReadings readings(server, served);
    QTRY_VERIFY_WITH_TIMEOUT(server.onsets(0.1f).size() >= size_t(clicks), 10000);
    readings.stop();

    const std::vector<FakeSoundServer::Onset> heard = server.onsets(0.1f);
    QCOMPARE(heard.size(), size_t(clicks));
    const qint64 apart = first - heard.front().frame;
    for (int click = 1; click < clicks; ++click)
        QCOMPARE(first + framesOf(clickSpacingMs * click) - heard[size_t(click)].frame, apart);
    QVERIFY(readings.taken().size() > 100);
    double worstMs = 0;
    for (const HeardFrameReadings::Reading& sample : readings.taken()) {
        const double offMs = msOf(sample.heardFrame - sample.serverFrame - apart);
        if (std::abs(offMs) > std::abs(worstMs))
            worstMs = offMs;
    }
    // The server looks every 2 ms, and the engine may follow a clock that strays a little.
    QVERIFY2(std::abs(worstMs) <= 15.0,
             qPrintable(QStringLiteral("the frame said to be heard was %1 ms off the sound").arg(worstMs)));
}

void DeviceOutputTest::heardFrameFollowsADelayThatChanges_data()
{
    QTest::addColumn<int>("sinkDelayMs");
    QTest::addColumn<int>("laterSinkDelayMs");
    QTest::newRow("the device plays later than promised") << 10 << 60;
    QTest::newRow("the device plays earlier than promised") << 60 << 10;
}

// Clicks every 250 ms, as in heardFrameKeepsToTheSound, while the server's delay grows or shrinks
// between two of them. A device that plays later than promised: the frames between pass unheard, so
// the clicks keep their times and the heard frame stays where it was. One that plays earlier: what
// it was given is heard earlier, and the heard frame steps on with it.
void DeviceOutputTest::heardFrameFollowsADelayThatChanges()
{
    QFETCH(int, sinkDelayMs);
    QFETCH(int, laterSinkDelayMs);
    FakeSoundServer server;
    server.setSinkDelayMs(sinkDelayMs);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_click);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_click), decodeTimeoutMs);

    constexpr int clicks = 8;
    constexpr int clicksBeforeTheChange = 3;
    const qint64 first = placeClicks(engine, m_click, clicks);
    HeardFrameReadings readings(server, served);
    // Soon after a click, so none is heard twice or not at all as the delay changes, and none is
    // among the frames that pass.
    QTRY_VERIFY_WITH_TIMEOUT(!server.onsets(0.1f).empty(), 10000);
    const qint64 changedAt =
        server.onsets(0.1f).front().frame + framesOf(clickSpacingMs * (clicksBeforeTheChange - 1) + 60);
    server.changeSinkDelayAt(changedAt, laterSinkDelayMs);
    QVERIFY2(server.played() < changedAt, "the test was held up until after the delay was to change");
    QTRY_VERIFY_WITH_TIMEOUT(server.onsets(0.1f).size() >= size_t(clicks), 10000);
    readings.stop();

    const std::vector<FakeSoundServer::Onset> heard = server.onsets(0.1f);
    QCOMPARE(heard.size(), size_t(clicks));
    // How far each click's frame lies from the frame of time it was heard on.
    const qint64 apartBefore = first - heard.front().frame;
    const qint64 apartAfter = apartBefore + std::max<qint64>(framesOf(sinkDelayMs - laterSinkDelayMs), 0);
    for (int click = 0; click < clicks; ++click) {
        const qint64 apart = first + framesOf(clickSpacingMs * click) - heard[size_t(click)].frame;
        const qint64 expected = heard[size_t(click)].frame < changedAt ? apartBefore : apartAfter;
        QVERIFY2(std::abs(msOf(apart - expected)) <= 1.0,
                 qPrintable(QStringLiteral("click %1 is heard %2 ms later than it should be")
                                .arg(click)
                                .arg(msOf(expected - apart))));
    }
    // The delay is taken as it is once it has held for a while.
    const qint64 settledAt = changedAt + framesOf(100);
    const std::vector<HeardFrameReadings::Reading>& taken = readings.taken();
    QVERIFY(std::count_if(taken.begin(), taken.end(),
                          [&](const HeardFrameReadings::Reading& sample) { return sample.serverFrame > settledAt; })
            > 50);
    for (const HeardFrameReadings::Reading& sample : taken) {
        if (sample.serverFrame >= changedAt && sample.serverFrame <= settledAt)
            continue;
        const qint64 apart = sample.serverFrame < changedAt ? apartBefore : apartAfter;
        const double offMs = msOf(sample.heardFrame - sample.serverFrame - apart);
        QVERIFY2(std::abs(offMs) <= 15.0,
                 qPrintable(QStringLiteral("%1 ms after the change the frame said to be heard was %2 ms off the sound")
                                .arg(msOf(sample.serverFrame - changedAt))
                                .arg(offMs)));
    }
}

void DeviceOutputTest::ticksKeepTheirGridWhileTheAnswersWander_data()
{
    QTest::addColumn<int>("misstatedByMs");
    QTest::addColumn<int>("realChangeMs");
    QTest::newRow("answers say it plays earlier for a while") << -4 << 0;
    QTest::newRow("answers say it plays later for a while") << 4 << 0;
    QTest::newRow("it plays a little later from then on") << 0 << 5;
}

// Ticks every 100 ms, as a metronome places them, while the server's answers tell a delay a few
// milliseconds off for a quarter of a second, as a busy server's do, or while its delay really grows
// by as much. Answers that wander move no sound: every tick is heard on the grid of the first. A
// delay that really grew is followed in the end: the ticks a second on are back on the grid.
void DeviceOutputTest::ticksKeepTheirGridWhileTheAnswersWander()
{
    QFETCH(int, misstatedByMs);
    QFETCH(int, realChangeMs);
    constexpr int sinkDelayMs = 10;
    constexpr int wanderMs = 250;
    constexpr double tickSpacingMs = 100;
    constexpr int ticks = 30;
    FakeSoundServer server;
    server.setSinkDelayMs(sinkDelayMs);
    ServedEngine served(server);
    AudioEngine& engine = served.engine;
    engine.preload(m_tick);
    QTRY_VERIFY_WITH_TIMEOUT(engine.cache().contains(m_tick), decodeTimeoutMs);
    const qint64 firstTick = engine.earliestFrame() + framesOf(100);
    for (int tick = 0; tick < ticks; ++tick)
        engine.playAt(m_tick, firstTick + framesOf(tickSpacingMs * tick), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(served.output->isAudible(), 5000);
    // The first answers are taken as they are; those after, once the stream has settled, are judged.
    const qint64 settledAt = server.frameNow() + framesOf(600);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, settledAt), 5000);

    const qint64 changedAt = server.frameNow() + framesOf(20);
    if (realChangeMs != 0)
        server.changeSinkDelayAt(changedAt, sinkDelayMs + realChangeMs);
    else
        server.misstateDelayBetween(changedAt, changedAt + framesOf(wanderMs), misstatedByMs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.activeSounds(), 0, 10000);
    const qint64 allPlayed = server.frameNow() + framesOf(50);
    QTRY_VERIFY_WITH_TIMEOUT(reached(server, allPlayed), 5000);

    const std::vector<FakeSoundServer::Onset> heard = server.onsets(tickLevel * 0.5f);
    QVERIFY2(heard.size() >= size_t(ticks - 1), qPrintable(QString::number(heard.size())));
    const qint64 origin = heard.front().frame;
    for (const FakeSoundServer::Onset& onset : heard) {
        const double ticksIn = msOf(onset.frame - origin) / tickSpacingMs;
        const double offMs = (ticksIn - std::round(ticksIn)) * tickSpacingMs;
        const bool settling = realChangeMs != 0 && onset.frame >= changedAt && onset.frame < changedAt + framesOf(1000);
        const double allowedMs = settling ? realChangeMs + 0.5 : 0.5;
        QVERIFY2(std::abs(offMs) <= allowedMs,
                 qPrintable(QStringLiteral("a tick %1 ms after the change lies %2 ms off the grid")
                                .arg(msOf(onset.frame - changedAt))
                                .arg(offMs)));
    }
}

STRUMBRELLA_TEST_MAIN(DeviceOutputTest)
#include "tst_DeviceOutput.moc"
