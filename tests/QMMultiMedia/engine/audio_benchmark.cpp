// Sounds through a real sound server, heard on the monitor of its sink, for the sample pool and
// the metronome on the mixing engine against one media player per sound. Started by
// audio_benchmark.sh; brings up a private PipeWire server with a null sink for itself. The
// arguments are the sections to run (all when none is named).
#include "CpuLoad.h"
#include "MarkerAttacks.h"
#include "MonitorRecording.h"
#include "Percentile.h"
#include "PrivateSoundServer.h"
#include "ShapedTone.h"
#include "SinkInputWatcher.h"
#include "ToneOnsets.h"

#include <QMMultiMedia/AudioPlayersPool.h>
#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMultiMedia/NativeAudioPlayer.h>
#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/DeviceOutput.h>
#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/metronome/MetronomeControls.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPaintEvent>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>

using QMMultiMedia::AudioEngine;

namespace {

const std::vector<double> chordFrequencies = {800, 1200, 1600, 2000, 2400, 2800};
constexpr double tickFrequency = 1000;
constexpr double bellFrequency = 3200;
constexpr double steadyFrequency = 400;
constexpr double otherProgramFrequency = 600;
// Whole numbers of periods in the 1 ms window a marker's attack is measured over.
constexpr double markerFrequency = 3000;
constexpr double quietToneFrequency = 1000;
constexpr int chordsPerWay = 12;
// Media players may take half a second to start a note on a busy machine; the next chord waits.
constexpr int chordSpacingMs = 1500;
constexpr double toneAmplitude = 0.1;
// Quieter than this at the monitor counts as not heard.
constexpr double audibleLevel = 0.005;
// A null sink hands what it plays to its monitor when it renders it, up to its latency ahead of
// playing it (PulseAudio's 20 ms here): a sound is looked for from that long before it was asked for.
constexpr double monitorLeadSeconds = 0.03;
// The engine pauses its stream after this long without a sound; waits for a paused stream are at
// least this long even where no stream of this program is seen (it may run on a silent clock).
constexpr double engineQuietSeconds = 5.5;
constexpr int metronomeTempo = 120;
constexpr qint64 shortestHole = MonitorRecorder::rate * 5 / 1000;

// A steady tone with a 2 ms attack and a short release.
QByteArray toneFile(double frequency, int milliseconds)
{
    return ShapedTone{frequency, toneAmplitude, double(milliseconds)}.wav();
}

void waitMs(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Processor time of this whole program per second of an idle event loop, in milliseconds.
double idleProcessorMsPerSecond(int milliseconds)
{
    const double before = processorSeconds();
    waitMs(milliseconds);
    return (processorSeconds() - before) * 1000 / (milliseconds / 1000.0);
}

// A recording of one section, read once it ends; a recording that cannot start says why.
class Recording : public MonitorRecording
{
public:
    bool start(const QString& source)
    {
        QString error;
        if (MonitorRecording::start(source, &error))
            return true;
        std::fprintf(stderr, "cannot record %s: %s\n", qPrintable(source), qPrintable(error));
        return false;
    }

    // Onsets of any of these frequencies between two moments, at least gap seconds apart, as moments.
    std::vector<double> onsetsOf(const std::vector<double>& frequencies, double from, double to, double gap) const
    {
        return MonitorRecording::onsetsOf(frequencies, from, to, gap, audibleLevel);
    }
};

struct GridFit
{
    int heard = 0;
    std::vector<double> times;       // each heard tick, steady-clock seconds
    std::vector<double> deviations;  // signed, milliseconds, against a grid fitted to the run
};

// Each heard tick against the grid of the interval that holds the most of them (within 1 ms): the
// grid a listener follows, from which a jump or a shift stands out.
GridFit fitGrid(const std::vector<double>& onsets, double interval)
{
    GridFit fit;
    if (onsets.empty())
        return fit;
    std::vector<double> beats, offsets;
    for (const double at : onsets) {
        beats.push_back(std::round((at - onsets.front()) / interval));
        offsets.push_back(at - beats.back() * interval);
    }
    double start = offsets.front();
    long most = 0;
    for (const double candidate : offsets) {
        const long near = std::count_if(offsets.begin(), offsets.end(),
                                        [candidate](double offset) { return std::abs(offset - candidate) <= 0.001; });
        if (near > most) {
            most = near;
            start = candidate;
        }
    }
    for (size_t i = 0; i < onsets.size(); ++i)
        fit.deviations.push_back((onsets[i] - start - beats[i] * interval) * 1000);
    std::vector<double> distinct = beats;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    fit.heard = int(distinct.size());
    fit.times = onsets;
    return fit;
}

std::vector<double> magnitudes(const std::vector<double>& values)
{
    std::vector<double> result;
    for (const double value : values)
        result.push_back(std::abs(value));
    return result;
}

// The value furthest from zero, with its sign.
double maxMagnitude(const std::vector<double>& values)
{
    if (values.empty())
        return std::nan("");
    return *std::max_element(values.begin(), values.end(),
                             [](double a, double b) { return std::abs(a) < std::abs(b); });
}

// Median, p95 and the value furthest from zero, in milliseconds.
QString spreadText(const std::vector<double>& values)
{
    if (values.empty())
        return QStringLiteral("—");
    return QStringLiteral("%1 / %2 / %3 ms")
        .arg(percentile(values, 0.5), 0, 'f', 1)
        .arg(percentile(values, 0.95), 0, 'f', 1)
        .arg(maxMagnitude(values), 0, 'f', 1);
}

QString holesText(const std::vector<ToneOnsets::Hole>& holes, const Recording& recording, double from)
{
    QStringList parts;
    for (const ToneOnsets::Hole& hole : holes) {
        if (parts.size() == 6) {
            parts << QStringLiteral("…");
            break;
        }
        parts << QStringLiteral("%1 s: %2 ms")
                     .arg(recording.secondsAt(hole.start) - from, 0, 'f', 1)
                     .arg(double(hole.length) * 1000 / MonitorRecorder::rate, 0, 'f', 0);
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

// What the old metronome did: one new media player per tick.
void playWithNewMediaPlayer(const QString& path)
{
    auto* player = new QMMultiMedia::NativeAudioPlayer(nullptr);
    QObject::connect(player, SIGNAL(finished()), player, SLOT(deleteLater()));
    QObject::connect(player, SIGNAL(failed()), player, SLOT(deleteLater()));
    player->play(path);
}

// Stops this whole program for a while and continues it, as a machine too busy to run it would:
// a shell of its own stops it by its process id, waits and continues it.
void stallThisProgram(int milliseconds)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QProcess::startDetached(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("kill -STOP %1; sleep %2; kill -CONT %1")
                                                       .arg(pid)
                                                       .arg(milliseconds / 1000.0, 0, 'f', 3)});
}

// The length of the engine's device buffer now, in milliseconds (0 without a device output).
int engineBufferMs()
{
    const auto* output = dynamic_cast<const QMMultiMedia::DeviceOutput*>(&AudioEngine::instance()->output());
    return output ? output->bufferMs() : 0;
}

// Moments at which the middle of a widget was painted: where the metronome's eyes are. A child
// that repaints (a beat label switched and switched back within one tick) paints its own part of
// the widget only, and shows no new picture.
class PaintWatcher : public QObject
{
public:
    std::vector<double> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(event)->region().contains(static_cast<QWidget*>(watched)->rect().center()))
            paints.push_back(MonitorRecorder::now());
        return QObject::eventFilter(watched, event);
    }
};

class Benchmark
{
public:
    Benchmark(const QString& folder, PrivateSoundServer& server)
        : m_folder(folder)
        , m_server(server)
        , m_source(server.monitorSource())
        , m_streams(long(QCoreApplication::applicationPid()))
    {
        for (const double frequency : chordFrequencies)
            m_chord << writeTone(QStringLiteral("note_%1.wav").arg(frequency), frequency, 400);
        m_tick = writeTone(QStringLiteral("Resources/tick.wav"), tickFrequency, 40);
        writeTone(QStringLiteral("Resources/bell.wav"), bellFrequency, 40);
        m_steadyTone = writeTone(QStringLiteral("steady.wav"), steadyFrequency, steadyToneMs);
        m_otherTone = writeTone(QStringLiteral("other.wav"), otherProgramFrequency, 70000);
        QMMultiMedia::AudioPoolPlayer::instance()->setVolume(50);
        m_players.setVolume(50);
        m_streams.start();
    }

    // Chord onsets and play-to-sound delays, from an open stream and from a closed one, and the
    // idle processor time afterwards.
    void keep()
    {
        // Before the engine is made, nothing but the event loop runs (the watcher is paused).
        m_streams.stop();
        const double bareLoop = idleProcessorMsPerSecond(idleMeasureMs);
        m_streams.start();
        Recording recording;
        if (!recording.start(m_source))
            return;
        waitMs(500);
        std::vector<double> engineCalls, poolCalls, afterQuiet;
        for (std::vector<double>* calls : {&poolCalls, &engineCalls}) {
            const bool engine = calls == &engineCalls;
            playChord(engine);  // loads what the way loads once, unmeasured
            waitMs(1200);
            for (int i = 0; i < chordsPerWay; ++i) {
                calls->push_back(MonitorRecorder::now());
                playChord(engine);
                waitMs(chordSpacingMs);
            }
        }
        for (int i = 0; i < 3; ++i) {
            waitForClosedStream();
            waitMs(1000);
            afterQuiet.push_back(MonitorRecorder::now());
            QMMultiMedia::AudioPoolPlayer::instance()->play(m_chord.first());
            m_engineQuietFrom = MonitorRecorder::now() + 0.4;
        }
        waitMs(1000);
        recording.finish();
        waitForClosedStream();
        m_streams.stop();
        const double idle = idleProcessorMsPerSecond(idleMeasureMs);
        m_streams.start();

        std::printf("\n== Onsets, play to sound, idle processor time\n");
        std::printf("| what | sample pool on the engine | one media player per note |\n|---|---|---|\n");
        const ChordFigures engine = chordFigures(engineCalls, recording);
        const ChordFigures pool = chordFigures(poolCalls, recording);
        std::printf("| notes heard | %d of %d | %d of %d |\n", engine.heard, engine.asked, pool.heard, pool.asked);
        std::printf("| onset spread median / p95 / max | %.1f / %.1f / %.1f ms | %.1f / %.1f / %.1f ms |\n",
                    percentile(engine.spreads, 0.5), percentile(engine.spreads, 0.95), percentile(engine.spreads, 1),
                    percentile(pool.spreads, 0.5), percentile(pool.spreads, 0.95), percentile(pool.spreads, 1));
        std::printf("| play to sound, stream open, median / p95 | %.1f / %.1f ms | %.1f / %.1f ms |\n",
                    percentile(engine.latencies, 0.5), percentile(engine.latencies, 0.95),
                    percentile(pool.latencies, 0.5), percentile(pool.latencies, 0.95));
        std::vector<double> fromSilence;
        for (const double at : afterQuiet) {
            const std::vector<double> heard =
                recording.onsetsOf({chordFrequencies.front()}, at - monitorLeadSeconds, at + 0.9, 0.3);
            if (!heard.empty())
                fromSilence.push_back((heard.front() - at) * 1000);
        }
        std::printf("| play to sound, stream closed, median / max (%zu of %zu heard) | %.1f / %.1f ms | — |\n",
                    fromSilence.size(), afterQuiet.size(), percentile(fromSilence, 0.5),
                    percentile(fromSilence, 1));
        std::printf("| idle processor time, stream closed (bare event loop %.2f ms/s) | %.2f ms/s | |\n",
                    bareLoop, idle);
        std::fflush(stdout);
    }

    // The sound server stopped and started again while sounds play, each way and each time away.
    void restart()
    {
        const std::vector<double> downs = {0.5, 1, 3, 8};
        const std::vector<RestartWay> ways = {RestartWay::EngineChords, RestartWay::PoolChords,
                                              RestartWay::Metronome, RestartWay::MediaPlayerTicks};
        std::printf(
            "\n== Sound server stopped and started again: first sound heard after it is back "
            "(sounds heard of those asked in the %d s after), and the loudest sound back against the median "
            "of those heard before the stop (several sounds on one frame peak higher)\n",
            restartWatchMs / 1000);
        std::printf("| server down | chords, engine | chords, one media player per note | metronome %d BPM, "
                    "engine | one new media player per tick |\n|---|---|---|---|---|\n",
                    metronomeTempo);
        for (const double down : downs) {
            QStringList cells;
            for (const RestartWay way : ways) {
                Recording recording;
                // A server that did not come back the last time is started again for the next.
                if (!recording.start(m_source) && (!startServer() || !recording.start(m_source))) {
                    cells << QStringLiteral("no recording");
                    continue;
                }
                cells << restartTrial(way, down, recording);
            }
            std::printf("| %.1f s | %s |\n", down, qPrintable(cells.join(QStringLiteral(" | "))));
            std::fflush(stdout);
        }
    }

    // Holes in a steady tone, and ticks moved, on a quiet machine and with every processor busy.
    void holes()
    {
        std::printf("\n== Holes longer than 5 ms in a steady %.0f Hz tone (%d s measured per run; moment in the "
                    "run: length), not counting those another program's tone had at the same moment\n",
                    steadyFrequency, int(holeMeasureSeconds));
        std::printf("| machine | way | holes | longest | where | shared with (all holes in) the other program's tone "
                    "| ticks heard | tick off grid p95 / max | streams opened | monitor lost |\n"
                    "|---|---|---|---|---|---|---|---|---|---|\n");
        for (const bool loaded : {false, true}) {
            std::unique_ptr<CpuLoad> load(loaded ? new CpuLoad(150) : nullptr);
            const QString machine = loaded ? QStringLiteral("%1 busy processes").arg(load->processes())
                                           : QStringLiteral("quiet");
            for (const bool engine : {true, false}) {
                for (const bool ticking : {false, true})
                    holeRun(machine, engine, ticking);
            }
        }
    }

    // The metronome started fifteen times with the engine's stream closed: each tick against its
    // grid, and the picture's change against the tick heard.
    void closed()
    {
        std::printf("\n== Metronome at %d BPM started with the stream closed, %d runs of %d s: ticks more than "
                    "2 ms off the grid (moment in the run: deviation), picture to sound\n",
                    metronomeTempo, closedRuns, closedRunMs / 1000);
        std::printf("| run | ticks heard | off the grid | picture to sound, first tick | later ticks median / max "
                    "| heard later than the engine expected, median / max |\n|---|---|---|---|---|---|\n");
        std::vector<double> firstDelays, laterDelays, misjudged;
        int runsOff = 0, runsClosed = 0;
        for (int run = 1; run <= closedRuns; ++run) {
            waitForClosedStream();
            waitMs(500);
            Recording recording;
            if (!recording.start(m_source))
                return;
            const ClosedRun result = closedRun(recording);
            std::vector<double> later(result.delays.begin() + (result.delays.empty() ? 0 : 1), result.delays.end());
            if (!result.delays.empty())
                firstDelays.push_back(result.delays.front());
            laterDelays.insert(laterDelays.end(), later.begin(), later.end());
            misjudged.insert(misjudged.end(), result.misjudged.begin(), result.misjudged.end());
            runsOff += result.off.isEmpty() ? 0 : 1;
            runsClosed += result.startedClosed ? 1 : 0;
            std::printf("| %d | %d of %d | %s | %.0f ms | %.0f / %.0f ms | %.1f / %.1f ms |\n", run, result.heard,
                        result.asked, result.off.isEmpty() ? "none" : qPrintable(result.off.join(QStringLiteral(", "))),
                        result.delays.empty() ? std::nan("") : result.delays.front(), percentile(later, 0.5),
                        percentile(later, 1), percentile(result.misjudged, 0.5), maxMagnitude(result.misjudged));
            std::fflush(stdout);
        }
        std::printf("| all (%d started with no stream of this program) | | %d of %d runs with a tick off | median "
                    "%.0f, max %.0f ms | %.0f / %.0f ms (p95 %.0f) | %.1f / %.1f ms |\n",
                    runsClosed, runsOff, closedRuns, percentile(firstDelays, 0.5), percentile(firstDelays, 1),
                    percentile(laterDelays, 0.5), percentile(laterDelays, 1), percentile(laterDelays, 0.95),
                    percentile(misjudged, 0.5), maxMagnitude(misjudged));
    }

    // The metronome's picture against its tick: started with the stream closed, and with this program
    // stalled twice (stopped and continued by its id), which leaves the stream short and lengthens
    // its buffer; each tick's picture is measured from its sound (positive: the picture came first).
    void picture()
    {
        std::printf("\n== Metronome at %d BPM for %d s, picture to sound (positive: picture first), the program "
                    "stopped for the stall at %d and %d s\n",
                    metronomeTempo, pictureRunMs / 1000, pictureStallAtMs[0] / 1000, pictureStallAtMs[1] / 1000);
        std::printf("| run | stall | ticks heard | before the first stall median / p95 / max | after it "
                    "median / p95 / max (not counting ticks heard while stopped) | more than 10 ms off | buffer at the "
                    "end |\n|---|---|---|---|---|---|---|\n");
        std::vector<double> all;
        int run = 0;
        for (const int stallMs : {0, 0, 0, 30, 30, 60, 60, 120, 120}) {
            waitForClosedStream();
            waitMs(500);
            Recording recording;
            if (!recording.start(m_source))
                return;
            const std::vector<int> stalls =
                stallMs > 0 ? std::vector<int>(std::begin(pictureStallAtMs), std::end(pictureStallAtMs)) : std::vector<int>();
            const ClosedRun result = closedRun(recording, pictureRunMs, stallMs, stalls);
            std::vector<double> before, after;
            QStringList far;
            for (size_t i = 0; i < result.delays.size(); ++i) {
                (result.delayAt[i] < pictureStallAtMs[0] / 1000.0 || stallMs == 0 ? before : after)
                    .push_back(result.delays[i]);
                if (std::abs(result.delays[i]) > 10)
                    far << QStringLiteral("%1 s: %2 ms").arg(result.delayAt[i], 0, 'f', 1).arg(result.delays[i], 0, 'f', 0);
            }
            all.insert(all.end(), result.delays.begin(), result.delays.end());
            std::printf("| %d | %d ms | %d of %d | %s | %s | %s | %d ms |\n", ++run, stallMs, result.heard, result.asked,
                        qPrintable(spreadText(before)), qPrintable(spreadText(after)),
                        far.isEmpty() ? "none" : qPrintable(far.join(QStringLiteral(", "))), engineBufferMs());
            std::fflush(stdout);
        }
        const std::vector<double> off = magnitudes(all);
        std::printf("| all | | | distance from the tick p95 %.1f, max %.1f ms (%zu ticks) | | | |\n",
                    percentile(off, 0.95), percentile(off, 1), off.size());
        std::fflush(stdout);
    }

    // Another program's steady tone while this one opens and closes its stream.
    // Another program's steady tone while this program plays now and then (its first sound makes the
    // stream; later ones resume it after it paused for quiet), and while one media player per sound
    // plays, against the same program alone for as long. Two neighbours: a player with a long buffer,
    // for which the server runs at its longest period, and one that asks for 20 ms.
    void others()
    {
        std::printf("\n== Another program's steady %.0f Hz tone while this program plays %d times after a quiet "
                    "while each way: dips longer than 5 ms\n",
                    otherProgramFrequency, otherOpenings);
        std::printf("| neighbour | way | dips | near a start of this program's sound (±0.5 s) | near a pause | "
                    "else with a stream of this program playing | else with none | lengths |\n"
                    "|---|---|---|---|---|---|---|---|\n");
        othersWith(QStringLiteral("long buffer (longest period)"), {});
        othersWith(QStringLiteral("20 ms latency"), {QStringLiteral("--latency-msec=20")});
        std::fflush(stdout);
    }

    void othersWith(const QString& neighbour, const QStringList& options)
    {
        Recording recording;
        if (!recording.start(m_source))
            return;
        QProcess other;
        other.start(QStringLiteral("paplay"), QStringList(options) << m_otherTone);
        if (!other.waitForStarted()) {
            std::fprintf(stderr, "others: paplay did not start\n");
            return;
        }
        waitMs(1500);
        const double aloneFrom = MonitorRecorder::now();
        waitMs(otherAloneMs);
        const double from = MonitorRecorder::now();
        std::vector<double> engineOpenings, poolOpenings;
        for (int i = 0; i < otherOpenings; ++i) {
            waitForClosedStream();
            waitMs(1500);
            engineOpenings.push_back(MonitorRecorder::now());
            QMMultiMedia::AudioPoolPlayer::instance()->play(m_chord[4]);
            m_engineQuietFrom = MonitorRecorder::now() + 0.4;
        }
        waitForClosedStream();
        waitMs(1500);
        for (int i = 0; i < otherOpenings; ++i) {
            poolOpenings.push_back(MonitorRecorder::now());
            m_players.play(m_chord[4]);
            waitMs(2500);
        }
        const double to = MonitorRecorder::now();
        other.kill();
        other.waitForFinished(2000);
        recording.finish();

        const std::vector<ToneOnsets::Hole> dips = recording.onsets().holes(
            otherProgramFrequency, recording.indexAt(aloneFrom), recording.indexAt(to), shortestHole);
        const std::vector<SinkInputWatcher::Change> changes = m_streams.changes();
        reportDips(neighbour, QStringLiteral("the neighbour alone for %1 s").arg(otherAloneMs / 1000), dips, recording,
                   changes, aloneFrom, from);
        reportDips(neighbour, QStringLiteral("sample pool on the engine"), dips, recording, changes,
                   engineOpenings.front() - 0.5, poolOpenings.front() - 0.5);
        reportDips(neighbour, QStringLiteral("one media player per note"), dips, recording, changes,
                   poolOpenings.front() - 0.5, to);
    }

    // 600 short markers asked for at random moments while a quiet tone keeps the stream playing: each
    // goes into the frames the server holds, and is heard with its whole attack or not.
    void attacks()
    {
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        std::vector<int> gapsMs;
        for (int marker = 0; marker < attackMarkers; ++marker)
            gapsMs.push_back(random.bounded(150, 300));
        const int markersMs = std::accumulate(gapsMs.begin(), gapsMs.end(), 0);
        const ShapedTone marker{markerFrequency, 0.2, 60, 10, 10};
        const QString markerFile = writeFile(QStringLiteral("marker.wav"), marker.wav());
        const QString steady = writeFile(QStringLiteral("quiet.wav"), ShapedTone{quietToneFrequency, 0.02, markersMs + 2000.0}.wav());
        AudioEngine::instance()->preload(markerFile);
        AudioEngine::instance()->preload(steady);
        waitMs(1000);
        Recording recording;
        if (!recording.start(m_source))
            return;
        QMMultiMedia::AudioPoolPlayer::instance()->play(steady);
        waitMs(800);
        std::vector<double> asked;
        for (const int gap : gapsMs) {
            waitMs(gap);
            asked.push_back(MonitorRecorder::now());
            QMMultiMedia::AudioPoolPlayer::instance()->play(markerFile);
        }
        waitMs(600);
        m_engineQuietFrom = MonitorRecorder::now() + 1.5;
        recording.finish();
        // A null sink's monitor may hear a sound before the sink plays it.
        const MarkerAttacks::Verdict verdict = MarkerAttacks(marker).judge(recording, asked, 0.03);
        std::printf("\n== %d markers (%.0f Hz, 10 ms attack) asked for at random moments (seed %u) while a quiet "
                    "tone plays\n",
                    attackMarkers, markerFrequency, seed);
        std::printf("| markers heard without their whole attack, or not at all | play to sound median / p95 / max "
                    "|\n|---|---|\n");
        std::printf("| %lld of %d%s | %s |\n", qint64(verdict.cut.size()), attackMarkers,
                    verdict.cut.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + verdict.cut.mid(0, 8).join(QStringLiteral(", ")) + QStringLiteral(")")),
                    qPrintable(spreadText(verdict.delaysMs)));
        std::fflush(stdout);
    }

private:
    static constexpr int idleMeasureMs = 4000;
    static constexpr int restartLeadMs = 1500;
    static constexpr int restartWatchMs = 6000;
    static constexpr int steadyToneMs = 17000;
    static constexpr double holeMeasureFrom = 1.0;
    static constexpr double holeMeasureSeconds = 15.0;
    static constexpr int holeRunMs = 17600;
    static constexpr int closedRuns = 15;
    static constexpr int closedRunMs = 10000;
    static constexpr int otherOpenings = 6;
    static constexpr int otherAloneMs = 20000;
    static constexpr int attackMarkers = 600;
    static constexpr int pictureRunMs = 14000;
    static constexpr int pictureStallAtMs[] = {4000, 8000};

    enum class RestartWay
    {
        EngineChords,
        PoolChords,
        Metronome,
        MediaPlayerTicks
    };

    struct ChordFigures
    {
        int heard = 0;
        int asked = 0;
        std::vector<double> spreads, latencies;
    };

    struct ClosedRun
    {
        int heard = 0;
        int asked = 0;
        bool startedClosed = false;
        QStringList off;
        std::vector<double> delays;
        std::vector<double> delayAt;  // seconds into the run of each of the delays
        std::vector<double> stallsAt;  // seconds into the run at which the program was stopped
        // How much later each tick was heard than the engine expected when it was asked for.
        std::vector<double> misjudged;
    };

    QString writeTone(const QString& name, double frequency, int milliseconds)
    {
        return writeFile(name, toneFile(frequency, milliseconds));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(m_folder).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    void playChord(bool engine)
    {
        for (const QString& path : qAsConst(m_chord)) {
            if (engine)
                QMMultiMedia::AudioPoolPlayer::instance()->play(path);
            else
                m_players.play(path);
        }
        if (engine)
            m_engineQuietFrom = MonitorRecorder::now() + 0.4;
    }

    // Until the engine has had no sound for its quiet time and no stream of this program plays.
    void waitForClosedStream()
    {
        const double latest = MonitorRecorder::now() + 15;
        while (MonitorRecorder::now() < latest &&
               (MonitorRecorder::now() < m_engineQuietFrom + engineQuietSeconds || m_streams.openStreams() > 0))
            waitMs(50);
    }

    ChordFigures chordFigures(const std::vector<double>& calls, const Recording& recording) const
    {
        ChordFigures figures;
        for (const double at : calls) {
            figures.asked += int(chordFrequencies.size());
            const qint64 from = recording.indexAt(at - monitorLeadSeconds);
            const qint64 to = recording.indexAt(at + chordSpacingMs / 1000.0 - 0.05);
            std::vector<qint64> starts;
            for (const double frequency : chordFrequencies) {
                const qint64 onset = recording.onsets().firstOnset(frequency, from, to, audibleLevel);
                if (onset >= 0)
                    starts.push_back(onset);
            }
            figures.heard += int(starts.size());
            if (starts.empty())
                continue;
            // Within a chord, in samples of the sink: how the notes lie in what was heard.
            const auto range = std::minmax_element(starts.begin(), starts.end());
            figures.spreads.push_back(double(*range.second - *range.first) * 1000 / MonitorRecorder::rate);
            figures.latencies.push_back((recording.secondsAt(*range.first) - at) * 1000);
        }
        return figures;
    }

    QString restartTrial(RestartWay way, double down, Recording& recording)
    {
        std::fprintf(stderr, "restart: %.1f s down, way %d, at %.0f s...\n", down, int(way), MonitorRecorder::now());
        std::vector<double> asked;
        std::unique_ptr<QMMusic::Metronome> metronome;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QMetaObject::Connection requests;
        if (way == RestartWay::Metronome) {
            requests = QObject::connect(AudioEngine::instance(), &AudioEngine::soundRequested,
                                        [&asked] { asked.push_back(MonitorRecorder::now()); });
            metronome = std::make_unique<QMMusic::Metronome>(nullptr);
            metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(metronomeTempo);
        } else {
            QObject::connect(&timer, &QTimer::timeout, [&] {
                asked.push_back(MonitorRecorder::now());
                if (way == RestartWay::EngineChords)
                    playChord(true);
                else if (way == RestartWay::PoolChords)
                    playChord(false);
                else
                    playWithNewMediaPlayer(m_tick);
            });
            timer.start(way == RestartWay::MediaPlayerTicks ? 60000 / metronomeTempo : 500);
        }
        const double leadFrom = MonitorRecorder::now();
        waitMs(restartLeadMs);
        const double stoppedAt = MonitorRecorder::now();
        m_server.stop();
        waitMs(int(down * 1000));
        const bool started = startServer();
        const double back = MonitorRecorder::now();
        waitMs(restartWatchMs);
        timer.stop();
        QObject::disconnect(requests);
        metronome.reset();
        if (way != RestartWay::PoolChords && way != RestartWay::MediaPlayerTicks)
            m_engineQuietFrom = MonitorRecorder::now() + 0.4;
        waitMs(600);
        recording.finish();
        if (!started)
            return QStringLiteral("server did not start");

        const bool chords = way == RestartWay::EngineChords || way == RestartWay::PoolChords;
        const std::vector<double> frequencies =
            chords ? std::vector<double>{chordFrequencies.front()} : std::vector<double>{tickFrequency, bellFrequency};
        const double end = back + restartWatchMs / 1000.0;
        const std::vector<double> heard = recording.onsetsOf(frequencies, back, end + 0.5, 0.25);
        const auto askedAfter =
            std::count_if(asked.begin(), asked.end(), [back, end](double at) { return at >= back && at < end; });
        if (heard.empty())
            return QStringLiteral("none (0 of %1)").arg(askedAfter);
        // The loudest sound back against those heard before the stop, each peak over the sound's
        // length; told apart where the recording kept silence for the time the server was away.
        const std::vector<qint64> away = recording.recorder().awayFrom();
        const qint64 awayFrom = away.empty() ? recording.indexAt(stoppedAt) : away.front();
        const auto soundSamples = qint64((chords ? 0.4 : 0.04) * MonitorRecorder::rate);
        std::vector<double> normalPeaks;
        for (const double frequency : frequencies) {
            for (const qint64 onset :
                 recording.onsets().onsets(frequency, recording.indexAt(leadFrom), awayFrom - soundSamples,
                                           audibleLevel, MonitorRecorder::rate / 4))
                normalPeaks.push_back(recording.peakOver(onset, onset + soundSamples));
        }
        const double loudestBack = recording.peakOver(awayFrom, recording.sampleCount());
        return QStringLiteral("%1 s (%2 of %3), loudest %4×")
            .arg(heard.front() - back, 0, 'f', 2)
            .arg(std::min<qint64>(qint64(heard.size()), askedAfter))
            .arg(askedAfter)
            .arg(loudestBack / percentile(normalPeaks, 0.5), 0, 'f', 2);
    }

    void holeRun(const QString& machine, bool engine, bool ticking)
    {
        std::fprintf(stderr, "holes: %s, %s, %s...\n", qPrintable(machine), engine ? "engine" : "media players",
                     ticking ? "ticking" : "tone");
        Recording recording;
        if (!recording.start(m_source))
            return;
        // Another program's tone at the same time tells holes of the server and the machine,
        // which it has too, from those of the way measured.
        QProcess other;
        other.start(QStringLiteral("paplay"), {m_otherTone});
        waitMs(700);
        const double start = MonitorRecorder::now();
        if (engine)
            QMMultiMedia::AudioPoolPlayer::instance()->play(m_steadyTone);
        else
            m_players.play(m_steadyTone);
        std::unique_ptr<QMMusic::Metronome> metronome;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        if (ticking && engine) {
            metronome = std::make_unique<QMMusic::Metronome>(nullptr);
            metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(metronomeTempo);
        } else if (ticking) {
            QObject::connect(&timer, &QTimer::timeout, [this] { playWithNewMediaPlayer(m_tick); });
            timer.start(60000 / metronomeTempo);
        }
        waitMs(holeRunMs);
        timer.stop();
        metronome.reset();
        if (engine)
            m_engineQuietFrom = MonitorRecorder::now();
        other.kill();
        other.waitForFinished(2000);
        recording.finish();

        const double from = start + holeMeasureFrom;
        const double to = from + holeMeasureSeconds;
        const std::vector<ToneOnsets::Hole> all = recording.onsets().holes(
            steadyFrequency, recording.indexAt(from), recording.indexAt(to), shortestHole);
        const std::vector<ToneOnsets::Hole> others = recording.onsets().holes(
            otherProgramFrequency, recording.indexAt(from), recording.indexAt(to), shortestHole);
        std::vector<ToneOnsets::Hole> found;
        const qint64 slack = shortestHole;
        std::copy_if(all.begin(), all.end(), std::back_inserter(found), [&](const ToneOnsets::Hole& hole) {
            return std::none_of(others.begin(), others.end(), [&](const ToneOnsets::Hole& shared) {
                return shared.start < hole.start + hole.length + slack && hole.start < shared.start + shared.length + slack;
            });
        });
        double longest = 0;
        for (const ToneOnsets::Hole& hole : found)
            longest = std::max(longest, double(hole.length) * 1000 / MonitorRecorder::rate);
        QString ticks = QStringLiteral("— | —");
        if (ticking) {
            const double interval = 60.0 / metronomeTempo;
            const GridFit fit =
                fitGrid(recording.onsetsOf({tickFrequency, bellFrequency}, from, to, interval / 2), interval);
            const std::vector<double> off = magnitudes(fit.deviations);
            ticks = QStringLiteral("%1 of %2 | %3 / %4 ms")
                        .arg(fit.heard)
                        .arg(int(std::lround(holeMeasureSeconds / interval)))
                        .arg(percentile(off, 0.95), 0, 'f', 1)
                        .arg(percentile(off, 1), 0, 'f', 1);
        }
        const QString what = QStringLiteral("%1%2")
                                 .arg(engine ? QStringLiteral("engine") : QStringLiteral("media players"))
                                 .arg(ticking ? QStringLiteral(", metronome %1 BPM").arg(metronomeTempo) : QString());
        std::printf("| %s | %s | %zu | %.0f ms | %s | %zu (%zu) | %s | %d | %.0f ms |\n", qPrintable(machine),
                    qPrintable(what), found.size(), longest, qPrintable(holesText(found, recording, from)),
                    all.size() - found.size(), others.size(), qPrintable(ticks), openingsBetween(start - 0.1, to),
                    recording.recorder().lostMsBetween(from, to));
        std::fflush(stdout);
    }

    // The metronome started for runMs with the stream as it is; with stallMs, this program is stopped
    // for that long at each of stallAtMs and then continued, which leaves its stream short.
    ClosedRun closedRun(Recording& recording, int runMs = closedRunMs, int stallMs = 0,
                        const std::vector<int>& stallAtMs = {})
    {
        // When each tick was asked for, and when the engine expected it to be heard.
        std::vector<double> requests, expected;
        const QMetaObject::Connection connection = QObject::connect(
            AudioEngine::instance(), &AudioEngine::soundRequested, [&requests, &expected](const QString&, qint64 frame) {
                const double now = MonitorRecorder::now();
                requests.push_back(now);
                expected.push_back(now + double(frame - AudioEngine::instance()->heardFrame()) / AudioEngine::sampleRate);
            });
        PaintWatcher paints;
        ClosedRun result;
        auto metronome = std::make_unique<QMMusic::Metronome>(nullptr);
        metronome->installEventFilter(&paints);
        metronome->resize(360, 480);
        const double start = MonitorRecorder::now();
        result.startedClosed = m_streams.openStreams() == 0;
        metronome->show();
        metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(metronomeTempo);
        QObject stallTimers;
        for (const int at : stallAtMs)
            QTimer::singleShot(at, &stallTimers, [stallMs, &result, start] {
                result.stallsAt.push_back(MonitorRecorder::now() - start);
                stallThisProgram(stallMs);
            });
        waitMs(runMs);
        metronome.reset();
        QObject::disconnect(connection);
        const double end = MonitorRecorder::now();
        m_engineQuietFrom = end + 0.1;
        waitMs(500);
        recording.finish();

        const double interval = 60.0 / metronomeTempo;
        const std::vector<double> heard =
            recording.onsetsOf({tickFrequency, bellFrequency}, start - 0.02, end + 0.4, interval / 2);
        const GridFit fit = fitGrid(heard, interval);
        result.heard = fit.heard;
        result.asked = int(requests.size());
        int offCount = 0;
        for (size_t i = 0; i < fit.times.size(); ++i) {
            if (std::abs(fit.deviations[i]) <= 2)
                continue;
            if (++offCount <= 4)
                result.off << QStringLiteral("%1 s: %2 ms")
                                  .arg(fit.times[i] - start, 0, 'f', 1)
                                  .arg(QString::asprintf("%+.0f", fit.deviations[i]));
        }
        if (offCount > 4)
            result.off << QStringLiteral("%1 more").arg(offCount - 4);
        // Each tick's picture is the first paint after the tick asked for its sound; its sound the
        // first onset heard from just before it until just before the next tick.
        for (size_t i = 0; i < requests.size(); ++i) {
            const auto picture = std::lower_bound(paints.paints.begin(), paints.paints.end(), requests[i]);
            const auto sound = std::lower_bound(heard.begin(), heard.end(), requests[i] - 0.05);
            if (sound == heard.end() || *sound >= requests[i] + interval - 0.05)
                continue;
            result.misjudged.push_back((*sound - expected[i]) * 1000);
            // A picture due while the program was stopped cannot be shown before it goes on.
            const bool duringStall = std::any_of(result.stallsAt.begin(), result.stallsAt.end(), [&](double at) {
                return *sound - start >= at && *sound - start <= at + stallMs / 1000.0 + 0.03;
            });
            if (picture != paints.paints.end() && !duringStall) {
                result.delays.push_back((*sound - *picture) * 1000);
                result.delayAt.push_back(*sound - start);
            }
        }
        return result;
    }

    // How often a stream of this program began to play: a new stream where none played.
    int openingsBetween(double from, double to) const
    {
        int openings = 0;
        for (const SinkInputWatcher::Change& change : m_streams.changes())
            openings += change.opened && change.at >= from && change.at < to ? 1 : 0;
        return openings;
    }

    void reportDips(const QString& neighbour, const QString& way, const std::vector<ToneOnsets::Hole>& dips,
                    const Recording& recording, const std::vector<SinkInputWatcher::Change>& changes, double from,
                    double to) const
    {
        int nearOpening = 0, nearClosing = 0, whileOpen = 0, whileClosed = 0, count = 0;
        QStringList lengths;
        for (const ToneOnsets::Hole& dip : dips) {
            const double at = recording.secondsAt(dip.start);
            if (at < from || at >= to)
                continue;
            ++count;
            lengths << QStringLiteral("%1").arg(double(dip.length) * 1000 / MonitorRecorder::rate, 0, 'f', 0);
            bool opening = false, closing = false, open = false;
            for (const SinkInputWatcher::Change& change : changes) {
                if (std::abs(change.at - at) <= 0.5)
                    (change.opened ? opening : closing) = true;
                if (change.at <= at)
                    open = change.opened;
            }
            nearOpening += opening ? 1 : 0;
            nearClosing += closing && !opening ? 1 : 0;
            whileOpen += !opening && !closing && open ? 1 : 0;
            whileClosed += !opening && !closing && !open ? 1 : 0;
        }
        std::printf("| %s | %s (%d starts seen) | %d | %d | %d | %d | %d | %s |\n", qPrintable(neighbour),
                    qPrintable(way), openingsBetween(from, to), count, nearOpening, nearClosing, whileOpen, whileClosed,
                    lengths.isEmpty() ? "—" : qPrintable(lengths.join(QStringLiteral(", ")) + QStringLiteral(" ms")));
    }

    // Starts the server again; the sink is there when this returns.
    bool startServer()
    {
        QString error;
        if (m_server.start(&error))
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }

    QString m_folder;
    PrivateSoundServer& m_server;
    QString m_source;
    QStringList m_chord;
    QString m_tick;
    QString m_steadyTone;
    QString m_otherTone;
    QMMultiMedia::AudioPlayersPool m_players{-1};
    SinkInputWatcher m_streams;
    double m_engineQuietFrom = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList sectionNames = {QStringLiteral("keep"), QStringLiteral("restart"), QStringLiteral("holes"),
                                      QStringLiteral("closed"), QStringLiteral("others"),
                                      QStringLiteral("picture"), QStringLiteral("attacks")};
    QStringList arguments = application.arguments().mid(1);
    // The server to measure through: PipeWire with its PulseAudio service unless told otherwise.
    const bool pulseAudio = arguments.removeAll(QStringLiteral("--pulseaudio")) > 0;
    const PrivateSoundServer::Kind kind = pulseAudio ? PrivateSoundServer::Kind::PulseAudio : PrivateSoundServer::Kind::PipeWire;
    // A null sink at its own latency renders two seconds ahead whenever the server starts.
    const bool sinkAtItsOwnLatency = arguments.removeAll(QStringLiteral("--sink-own-latency")) > 0;
    const PrivateSoundServer::SinkLatency sinkLatency =
        sinkAtItsOwnLatency ? PrivateSoundServer::SinkLatency::ItsOwn : PrivateSoundServer::SinkLatency::KeptShort;
    for (const QString& name : qAsConst(arguments)) {
        if (!sectionNames.contains(name)) {
            std::fprintf(stderr, "usage: %s [--pulseaudio] [--sink-own-latency] [%s ...]\n", argv[0],
                         qPrintable(sectionNames.join(QLatin1Char('|'))));
            return 2;
        }
    }
    const QStringList sections = arguments.isEmpty() ? sectionNames : arguments;
    if (qgetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK") == "fakesink")
        std::fprintf(stderr, "QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink: the media players will not be heard\n");
    QTemporaryDir folder;
    // The metronome finds its sounds in the working folder.
    QDir(folder.path()).mkpath(QStringLiteral("Resources"));
    QDir::setCurrent(folder.path());
    // Nothing of the user's own sound session is touched: the server runs in a runtime folder of its own.
    PrivateSoundServer server(kind, sinkLatency);
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    server.becomeThisProcessServer();
    std::printf("Server: %s of its own, recorded at %s, its null sink at %s latency\n",
                qPrintable(PrivateSoundServer::nameOf(kind)), qPrintable(server.monitorSource()),
                sinkAtItsOwnLatency ? "its own" : "a short");
    Benchmark benchmark(folder.path(), server);
    const std::vector<std::pair<QString, std::function<void()>>> runs = {
        {sectionNames[0], [&] { benchmark.keep(); }},   {sectionNames[1], [&] { benchmark.restart(); }},
        {sectionNames[2], [&] { benchmark.holes(); }},  {sectionNames[3], [&] { benchmark.closed(); }},
        {sectionNames[4], [&] { benchmark.others(); }},  {sectionNames[5], [&] { benchmark.picture(); }},
        {sectionNames[6], [&] { benchmark.attacks(); }},
    };
    for (const auto& run : runs) {
        if (!sections.contains(run.first))
            continue;
        std::fprintf(stderr, "%s...\n", qPrintable(run.first));
        run.second();
    }
    return 0;
}
