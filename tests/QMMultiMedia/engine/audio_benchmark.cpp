// Sounds through a real sound server, heard on the monitor of its sink: how far apart the notes of
// a chord start, how long a play call takes to be heard, and how well the metronome's ticks keep
// their grid, for the sample pool and the metronome on the mixing engine against one media player
// per sound. Started by
// audio_benchmark.sh, which brings up a private server with a null sink; the argument is the
// name of that sink's monitor source.
#include "MonitorRecorder.h"
#include "ToneOnsets.h"

#include <QMMultiMedia/AudioPlayersPool.h>
#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMultiMedia/NativeAudioPlayer.h>
#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/DeviceOutput.h>
#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/metronome/MetronomeControls.h>
#include <sounds/WavWriter.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

using QMMultiMedia::AudioEngine;

namespace {

const std::vector<double> chordFrequencies = {800, 1200, 1600, 2000, 2400, 2800};
constexpr double tickFrequency = 1000;
constexpr double bellFrequency = 3200;
constexpr int chordsPerWay = 20;
// Media players may take half a second to start a note on a busy machine; the next chord waits.
constexpr int chordSpacingMs = 1500;
constexpr double toneAmplitude = 0.1;
// Quieter than this at the monitor counts as not heard.
constexpr double audibleLevel = 0.005;

// A steady tone with a 2 ms attack and a short release.
QByteArray toneFile(double frequency, int milliseconds)
{
    constexpr int rate = 44100;
    const int frames = rate * milliseconds / 1000;
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        const double attack = std::min(1.0, i / (0.002 * rate));
        const double release = std::min(1.0, (frames - i) / (0.010 * rate));
        const double shape = 0.5 - 0.5 * std::cos(M_PI * std::min(attack, release));
        samples.push_back(float(toneAmplitude * shape * std::sin(2 * M_PI * frequency * i / rate)));
    }
    return WavWriter::encode(samples);
}

// Another process stops this one and lets it go on again.
void stopThisProgramFor(int milliseconds)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QProcess::startDetached(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("kill -STOP %1; sleep %2; kill -CONT %1")
                                                       .arg(pid)
                                                       .arg(milliseconds / 1000.0)});
}

void waitMs(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const auto at = size_t(std::lround(fraction * double(values.size() - 1)));
    return values[at];
}

enum class Way
{
    Engine,
    PlayerPool,
    BareMediaPlayers
};

const char* nameOf(Way way)
{
    switch (way) {
        case Way::Engine:
            return "sample pool on the mixing engine";
        case Way::PlayerPool:
            return "one media player per note (the old pool)";
        default:
            return "bare QMediaPlayer loop";
    }
}

struct Call
{
    Way way;
    double at;
    int notes;
};

struct TickRun
{
    QString name;
    int intervalMs;
    int ticks;
    double startAt = 0;
    double endAt = 0;
};

// Periodic stalls of the event loop, as a busy window would cause them.
class BusyLoop
{
public:
    BusyLoop()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double until = MonitorRecorder::now() + std::uniform_int_distribution<int>(0, 30)(m_random) / 1000.0;
            while (MonitorRecorder::now() < until) {
            }
        });
        m_timer.start(40);
    }

private:
    QTimer m_timer;
    std::mt19937 m_random{29};
};

class Benchmark
{
public:
    explicit Benchmark(const QString& folder) : m_folder(folder)
    {
        for (const double frequency : chordFrequencies)
            m_chord << writeTone(QStringLiteral("note_%1.wav").arg(frequency), frequency, 400);
        m_tick = writeTone(QStringLiteral("Resources/tick.wav"), tickFrequency, 40);
        writeTone(QStringLiteral("Resources/bell.wav"), bellFrequency, 40);
        QMMultiMedia::AudioPoolPlayer::instance()->setVolume(50);
        m_players.setVolume(50);
    }

    void playChords(Way way)
    {
        playChord(way, false);  // loads what the way loads once, unmeasured
        waitMs(1200);

        for (int i = 0; i < chordsPerWay; ++i) {
            playChord(way, true);
            waitMs(chordSpacingMs);
        }
        m_bare.clear();
        if (way == Way::Engine)
            m_bufferAfterChords = deviceBufferMs();
    }

    // A single note after the output has closed for quiet.
    void playAfterQuiet(int times)
    {
        for (int i = 0; i < times; ++i) {
            waitMs(QMMultiMedia::DeviceOutput::defaultQuietMsBeforeClosing + 1000);
            m_afterQuiet.push_back(MonitorRecorder::now());
            QMMultiMedia::AudioPoolPlayer::instance()->play(m_chord.first());
        }
        waitMs(1000);
    }

    // The metronome itself, four beats to the bar, counted by the sounds it asks for. With a
    // stall, the whole program is stopped for that long once, halfway: its sound stream runs dry
    // and its timer fires late, as on a machine that is briefly swamped.
    void metronomeTicks(const QString& name, int bpm, int ticks, bool busy, int stallMs = 0)
    {
        TickRun run{name, 60000 / bpm, ticks};
        QMMusic::Metronome metronome(nullptr);
        waitMs(300);  // its sounds are decoded by now
        std::unique_ptr<BusyLoop> load(busy ? new BusyLoop : nullptr);
        QEventLoop loop;
        int asked = 0;
        QObject::connect(AudioEngine::instance(), &AudioEngine::soundRequested, &loop, [&] {
            if (++asked >= run.ticks)
                loop.quit();
            // Begun shortly before the next tick is due, so that tick comes late as well.
            if (stallMs > 0 && asked == run.ticks / 2)
                QTimer::singleShot(run.intervalMs - 60, &loop, [stallMs] { stopThisProgramFor(stallMs); });
        });
        run.startAt = MonitorRecorder::now();
        metronome.findChild<QMMusic::MetronomeControls*>()->setTempo(bpm);
        loop.exec();
        run.endAt = MonitorRecorder::now() + 0.1;
        m_tickRuns.push_back(run);
        load.reset();
        waitMs(800);
    }

    // One new media player per tick, started by the timer.
    void mediaPlayerTicks(const QString& name, int bpm, int ticks)
    {
        TickRun run{name, 60000 / bpm, ticks};
        const auto tick = [this] {
            auto* player = new QMMultiMedia::NativeAudioPlayer(nullptr);
            QObject::connect(player, SIGNAL(finished()), player, SLOT(deleteLater()));
            QObject::connect(player, SIGNAL(failed()), player, SLOT(deleteLater()));
            player->play(m_tick);
        };
        run.startAt = MonitorRecorder::now();
        tick();
        runTimer(run, [&](int) { tick(); });
        run.endAt = MonitorRecorder::now();
        m_tickRuns.push_back(run);
        waitMs(1500);
    }

    void report(const MonitorRecorder& recorder) const
    {
        const std::vector<float> samples = recorder.samples();
        const ToneOnsets onsets(samples, MonitorRecorder::rate);
        const double seconds = double(samples.size()) / MonitorRecorder::rate;
        std::printf(
            "Recorded %.1f s of the sink's monitor; it lost %.0f ms of sound on the way (a busy server); "
            "reads returned %.1f ms (median) after the earliest possible moment\n\n",
            seconds, recorder.lostMsBetween(recorder.secondsAt(0), recorder.secondsAt(qint64(samples.size()))),
            recorder.readDelayMs());
        for (const Way way : {Way::Engine, Way::PlayerPool, Way::BareMediaPlayers})
            reportChords(way, recorder, onsets);
        reportAfterQuiet(recorder, onsets);
        std::printf(
            "engine's device buffer: %d ms after its chords, %d ms at the end (it grows when the stream "
            "runs dry)\n",
            m_bufferAfterChords, deviceBufferMs());
        std::printf("\nTicks: deviation of each tick from a grid of the timer's interval, fitted to the run, and of each\n"
                    "interval between neighbouring ticks from the timer's interval\n");
        for (const TickRun& run : m_tickRuns)
            reportTicks(run, recorder, onsets);
    }

private:
    static int deviceBufferMs()
    {
        const auto* device = dynamic_cast<const QMMultiMedia::DeviceOutput*>(&AudioEngine::instance()->output());
        return device ? device->bufferMs() : 0;
    }

    QString writeTone(const QString& name, double frequency, int milliseconds)
    {
        const QString path = QDir(m_folder).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(toneFile(frequency, milliseconds));
        return path;
    }

    void playChord(Way way, bool measured)
    {
        const double at = MonitorRecorder::now();
        for (const QString& path : qAsConst(m_chord)) {
            if (way == Way::Engine) {
                QMMultiMedia::AudioPoolPlayer::instance()->play(path);
            } else if (way == Way::PlayerPool) {
                m_players.play(path);
            } else {
                m_bare.push_back(std::make_unique<QMediaPlayer>());
                m_bare.back()->setVolume(50);
                m_bare.back()->setMedia(QUrl::fromLocalFile(path));
                m_bare.back()->play();
            }
        }
        if (measured)
            m_calls.push_back({way, at, int(m_chord.size())});
    }

    template <typename Beat>
    void runTimer(TickRun& run, Beat beat)
    {
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        int count = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++count >= run.ticks) {
                timer.stop();
                loop.quit();
                return;
            }
            beat(count);
        });
        timer.start(run.intervalMs);
        loop.exec();
    }

    void reportChords(Way way, const MonitorRecorder& recorder, const ToneOnsets& onsets) const
    {
        std::vector<double> spreads, latencies;
        int heard = 0, asked = 0;
        for (const Call& call : m_calls) {
            if (call.way != way)
                continue;
            asked += call.notes;
            const qint64 from = recorder.indexAt(call.at - 0.005);
            const qint64 to = recorder.indexAt(call.at + chordSpacingMs / 1000.0 - 0.05);
            std::vector<qint64> starts;
            for (const double frequency : chordFrequencies) {
                const qint64 onset = onsets.firstOnset(frequency, from, to, audibleLevel);
                if (onset >= 0)
                    starts.push_back(onset);
            }
            heard += int(starts.size());
            if (starts.empty())
                continue;
            // Within a chord, in samples of the sink: how the notes lie in what was heard.
            const auto range = std::minmax_element(starts.begin(), starts.end());
            spreads.push_back(double(*range.second - *range.first) * 1000 / MonitorRecorder::rate);
            latencies.push_back((recorder.secondsAt(*range.first) - call.at) * 1000);
        }
        std::printf("%s: %d of %d notes heard in %zu chords\n", nameOf(way), heard, asked, spreads.size());
        std::printf("  onset spread   median %6.1f ms   p95 %6.1f ms   max %6.1f ms\n", percentile(spreads, 0.5),
                    percentile(spreads, 0.95), percentile(spreads, 1.0));
        std::printf("  play to sound  median %6.1f ms   p95 %6.1f ms   max %6.1f ms\n", percentile(latencies, 0.5),
                    percentile(latencies, 0.95), percentile(latencies, 1.0));
    }

    void reportAfterQuiet(const MonitorRecorder& recorder, const ToneOnsets& onsets) const
    {
        std::vector<double> latencies;
        for (const double at : m_afterQuiet) {
            const qint64 onset = onsets.firstOnset(chordFrequencies.front(), recorder.indexAt(at - 0.005),
                                                   recorder.indexAt(at + 0.9), audibleLevel);
            if (onset >= 0)
                latencies.push_back((recorder.secondsAt(onset) - at) * 1000);
        }
        std::printf(
            "sample pool, first note after the output closed for quiet: %zu of %zu heard, play to sound "
            "median %.1f ms, max %.1f ms\n",
            latencies.size(), m_afterQuiet.size(), percentile(latencies, 0.5), percentile(latencies, 1.0));
    }

    void reportTicks(const TickRun& run, const MonitorRecorder& recorder, const ToneOnsets& onsets) const
    {
        const double interval = run.intervalMs / 1000.0;
        const qint64 from = recorder.indexAt(run.startAt - 0.02);
        const qint64 to = recorder.indexAt(run.endAt + 0.5);
        const qint64 spacing = qint64(interval * MonitorRecorder::rate / 2);
        std::vector<qint64> found = onsets.onsets(tickFrequency, from, to, audibleLevel, spacing);
        const std::vector<qint64> bells = onsets.onsets(bellFrequency, from, to, audibleLevel, spacing);
        found.insert(found.end(), bells.begin(), bells.end());
        std::sort(found.begin(), found.end());
        if (found.empty()) {
            std::printf("%s: no tick heard\n", qPrintable(run.name));
            return;
        }
        // In samples of the sink, which keep the sink's own time. Each onset's beat is counted from
        // the first heard one, then the grid's start fitted.
        std::vector<double> times, beats, offsets;
        for (const qint64 onset : found) {
            times.push_back(double(onset) / MonitorRecorder::rate);
            beats.push_back(std::round((times.back() - times.front()) / interval));
            offsets.push_back(times.back() - beats.back() * interval);
        }
        const double start = percentile(offsets, 0.5);
        std::vector<double> deviations;
        for (size_t i = 0; i < times.size(); ++i)
            deviations.push_back(std::abs(times[i] - start - beats[i] * interval) * 1000);
        const double span = beats.back() > 0 ? (times.back() - times.front()) / beats.back() : interval;
        // What a player hears as unsteady: each interval between neighbouring ticks against the grid's.
        std::vector<double> intervalErrors;
        for (size_t i = 1; i < times.size(); ++i) {
            if (beats[i] - beats[i - 1] == 1)
                intervalErrors.push_back(std::abs(times[i] - times[i - 1] - interval) * 1000);
        }
        std::vector<double> distinct = beats;
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        std::printf(
            "%-44s %2zu of %2d heard  |deviation| median %6.2f  p95 %6.2f  max %6.2f ms  "
            "|interval error| p95 %6.2f  max %6.2f ms  mean interval %+.2f ms off  (monitor lost %.0f ms)\n",
            qPrintable(run.name), std::min(distinct.size(), size_t(run.ticks)), run.ticks, percentile(deviations, 0.5),
            percentile(deviations, 0.95), percentile(deviations, 1.0), percentile(intervalErrors, 0.95),
            percentile(intervalErrors, 1.0), (span - interval) * 1000,
            recorder.lostMsBetween(run.startAt, run.endAt));
    }

    QString m_folder;
    QStringList m_chord;
    QString m_tick;
    QMMultiMedia::AudioPlayersPool m_players{-1};
    std::vector<std::unique_ptr<QMediaPlayer>> m_bare;
    std::vector<Call> m_calls;
    std::vector<double> m_afterQuiet;
    std::vector<TickRun> m_tickRuns;
    int m_bufferAfterChords = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <monitor source of the sink the sounds go to>\n", argv[0]);
        return 2;
    }
    if (qgetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK") == "fakesink")
        std::fprintf(stderr, "QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink: the media players will not be heard\n");
    QTemporaryDir folder;
    // The metronome finds its sounds in the working folder.
    QDir(folder.path()).mkpath(QStringLiteral("Resources"));
    QDir::setCurrent(folder.path());
    Benchmark benchmark(folder.path());
    MonitorRecorder recorder;
    QString error;
    if (!recorder.start(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "cannot record %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    waitMs(500);
    std::fprintf(stderr, "chords...\n");
    for (const Way way : {Way::Engine, Way::PlayerPool, Way::BareMediaPlayers})
        benchmark.playChords(way);
    std::fprintf(stderr, "after quiet...\n");
    benchmark.playAfterQuiet(3);
    std::fprintf(stderr, "ticks...\n");
    for (const int bpm : {60, 120, 208}) {
        const int ticks = bpm / 4;
        benchmark.metronomeTicks(QStringLiteral("metronome, %1 BPM, idle event loop").arg(bpm), bpm, ticks, false);
        benchmark.metronomeTicks(QStringLiteral("metronome, %1 BPM, busy event loop").arg(bpm), bpm, ticks, true);
    }
    benchmark.metronomeTicks(QStringLiteral("metronome, 120 BPM, program stopped 150 ms"), 120, 30, false, 150);
    benchmark.mediaPlayerTicks(QStringLiteral("new media player per tick, 208 BPM, idle"), 208, 50);
    benchmark.mediaPlayerTicks(QStringLiteral("new media player per tick, 120 BPM, idle"), 120, 30);
    recorder.stop();
    benchmark.report(recorder);
    return 0;
}
