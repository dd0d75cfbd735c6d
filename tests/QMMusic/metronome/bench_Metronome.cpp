// Tick timing of the metronome against bare timers in the same run: at 60, 120 and 208 beats a
// minute, the metronome, a bare precise timer and a bare coarse timer run side by side from one
// start. For each: the mean interval, and the deviation of every tick from the ideal grid laid from
// its first tick (p95 and largest). For the sounds: where the metronome's sounds lie on the sound
// engine's timeline (their deviation from the grid, and how far ahead of the mix they were placed),
// against the time a new player made at each tick of the bare timer takes to start sounding.
// Prints the figures.
// METRONOME_BENCH_TICKS sets the ticks per tempo (100 by default).
#include <TestMain.h>

#include <QMMultiMedia/NativeAudioPlayer.h>
#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/metronome/MetronomeControls.h>

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QTimer>

#include <algorithm>
#include <memory>

using QMMultiMedia::AudioEngine;
using QMMultiMedia::NativeAudioPlayer;

namespace {

int ticksPerTempo()
{
    const int fromEnvironment = qEnvironmentVariableIntValue("METRONOME_BENCH_TICKS");
    return fromEnvironment > 0 ? fromEnvironment : 100;
}

double percentile(QVector<double> values, double fraction)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int index = qBound(0, int(fraction * (values.size() - 1) + 0.5), values.size() - 1);
    return values.at(index);
}

double mean(const QVector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.isEmpty() ? 0 : sum / values.size();
}

// Tick times in milliseconds since the common start.
struct TickSeries
{
    QVector<double> times;

    QString report(double gridMs) const
    {
        QVector<double> intervals;
        QVector<double> deviations;
        for (int i = 0; i < times.size(); ++i) {
            if (i > 0)
                intervals << times.at(i) - times.at(i - 1);
            // The grid starts at the first tick: how late the first one comes is the start-up's, not the timer's.
            deviations << qAbs(times.at(i) - times.first() - gridMs * i);
        }
        const double meanInterval = mean(intervals);
        // How far single intervals stray, apart from any drift that builds up over the run.
        QVector<double> jitter;
        for (double interval : intervals)
            jitter << qAbs(interval - gridMs);
        return QStringLiteral("mean interval %1 ms (%2 % off the grid), deviation p95 %3 ms, largest %4 ms; "
                              "single intervals off by p95 %5 ms")
            .arg(meanInterval, 0, 'f', 3)
            .arg(100.0 * (meanInterval - gridMs) / gridMs, 0, 'f', 3)
            .arg(percentile(deviations, 0.95), 0, 'f', 2)
            .arg(*std::max_element(deviations.cbegin(), deviations.cend()), 0, 'f', 2)
            .arg(percentile(jitter, 0.95), 0, 'f', 2);
    }
};

QString latencyReport(const QVector<double>& latencies, int asked)
{
    return QStringLiteral("%1 of %2 were sounding; median %3 ms, p95 %4 ms, largest %5 ms")
        .arg(latencies.size())
        .arg(asked)
        .arg(percentile(latencies, 0.5), 0, 'f', 1)
        .arg(percentile(latencies, 0.95), 0, 'f', 1)
        .arg(latencies.isEmpty() ? 0 : *std::max_element(latencies.cbegin(), latencies.cend()), 0, 'f', 1);
}

// Records when the player's media back end has its sound buffered and running. (Its state turns
// to playing at once, inside play(), before anything sounds, so the state tells nothing.)
// The context ends the watch when the measurement's figures go out of scope.
void measureStart(NativeAudioPlayer* player, const QElapsedTimer& clock, QVector<double>* latencies,
                  QObject* context)
{
    auto* media = player->findChild<QMediaPlayer*>();
    if (!media)
        return;
    const double askedAt = clock.nsecsElapsed() / 1e6;
    auto recorded = std::make_shared<bool>(false);
    QObject::connect(media, &QMediaPlayer::mediaStatusChanged, context,
                     [&clock, latencies, askedAt, recorded](QMediaPlayer::MediaStatus status) {
                         const bool sounding = status == QMediaPlayer::BufferedMedia
                                               || status == QMediaPlayer::EndOfMedia;
                         if (sounding && !*recorded) {
                             *recorded = true;
                             latencies->append(clock.nsecsElapsed() / 1e6 - askedAt);
                         }
                     });
}

NativeAudioPlayer* newPlayer(const QString& path)
{
    auto* player = new NativeAudioPlayer(nullptr);
    QObject::connect(player, SIGNAL(finished()), player, SLOT(deleteLater()));
    QObject::connect(player, SIGNAL(failed()), player, SLOT(deleteLater()));
    player->setFile(path);
    return player;
}

}  // namespace

class BenchMetronome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tickTiming_data();
    void tickTiming();
};

// The media back end loads its plugins at the first player of the process; not part of a tick.
void BenchMetronome::initTestCase()
{
    QPointer<NativeAudioPlayer> player =
        newPlayer(QMWidgets::App::instance()->resourcesPath() + QStringLiteral("tick.wav"));
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 20000);
}

void BenchMetronome::tickTiming_data()
{
    QTest::addColumn<int>("tempo");
    QTest::newRow("60 bpm") << 60;
    QTest::newRow("120 bpm") << 120;
    QTest::newRow("208 bpm") << 208;
}

void BenchMetronome::tickTiming()
{
    QFETCH(int, tempo);
    const int ticks = ticksPerTempo();
    const double timerInterval = 60000 / tempo;  // what the timer is given, whole milliseconds
    const double exactInterval = 60000.0 / tempo;

    QMMusic::Metronome metronome(nullptr);
    metronome.slotTick();  // past the silent first beat of the first bar

    QElapsedTimer clock;
    TickSeries metronomeTicks;
    TickSeries preciseTicks;
    TickSeries coarseTicks;
    TickSeries metronomeSounds;  // in milliseconds of the output timeline
    QVector<double> placedAhead;
    QVector<double> newPlayerLatency;
    int newPlayersAsked = 0;
    QObject watch;  // declared after the figures, so it goes first

    AudioEngine* engine = AudioEngine::instance();
    connect(engine, &AudioEngine::soundRequested, &watch, [&](const QString&, qint64 frame) {
        if (metronomeTicks.times.size() >= ticks)
            return;
        metronomeTicks.times << clock.nsecsElapsed() / 1e6;
        metronomeSounds.times << frame * 1000.0 / AudioEngine::sampleRate;
        placedAhead << (frame - engine->nextFrame()) * 1000.0 / AudioEngine::sampleRate;
    });

    // The baseline sound: a new player made and started at each tick of the bare precise timer.
    const QString tickPath = QMWidgets::App::instance()->resourcesPath() + QStringLiteral("tick.wav");
    QTimer precise;
    precise.setTimerType(Qt::PreciseTimer);
    precise.setInterval(int(timerInterval));
    connect(&precise, &QTimer::timeout, this, [&] {
        if (preciseTicks.times.size() >= ticks)
            return;
        preciseTicks.times << clock.nsecsElapsed() / 1e6;
        NativeAudioPlayer* player = newPlayer(tickPath);
        measureStart(player, clock, &newPlayerLatency, &watch);
        player->play();
        ++newPlayersAsked;
    });
    QTimer coarse;
    coarse.setTimerType(Qt::CoarseTimer);
    coarse.setInterval(int(timerInterval));
    connect(&coarse, &QTimer::timeout, this, [&] {
        if (coarseTicks.times.size() < ticks)
            coarseTicks.times << clock.nsecsElapsed() / 1e6;
    });

    clock.start();
    metronome.findChild<QMMusic::MetronomeControls*>()->setTempo(tempo);
    precise.start();
    coarse.start();
    QTRY_VERIFY_WITH_TIMEOUT(metronomeTicks.times.size() >= ticks && preciseTicks.times.size() >= ticks
                                 && coarseTicks.times.size() >= ticks,
                             int(exactInterval * ticks * 1.2) + 5000);
    precise.stop();
    coarse.stop();

    qInfo().noquote() << QStringLiteral("%1 bpm, %2 ticks, timer interval %3 ms, exact %4 ms")
                             .arg(tempo)
                             .arg(ticks)
                             .arg(timerInterval)
                             .arg(exactInterval, 0, 'f', 3);
    qInfo().noquote() << "  metronome:            " << metronomeTicks.report(timerInterval);
    qInfo().noquote() << "  bare precise timer:   " << preciseTicks.report(timerInterval);
    qInfo().noquote() << "  bare coarse timer:    " << coarseTicks.report(timerInterval);
    qInfo().noquote() << "  metronome against 60000/tempo exactly:" << metronomeTicks.report(exactInterval);
    // Give the last players time to report (a player whose file cannot play never does).
    const bool allReported = QTest::qWaitFor([&] { return newPlayerLatency.size() >= newPlayersAsked; }, 2000);
    if (!allReported)
        qInfo().noquote() << "  (some of the bare players never started sounding)";
    qInfo().noquote() << "  metronome's sounds on the output timeline:" << metronomeSounds.report(timerInterval);
    qInfo().noquote() << QStringLiteral("  placed ahead of the mix by median %1 ms, least %2 ms")
                             .arg(percentile(placedAhead, 0.5), 0, 'f', 1)
                             .arg(percentile(placedAhead, 0.0), 0, 'f', 1);
    qInfo().noquote() << "  bare new player per tick, to sounding:" << latencyReport(newPlayerLatency, newPlayersAsked);
}

STRUMBRELLA_TEST_MAIN(BenchMetronome)
#include "bench_Metronome.moc"
