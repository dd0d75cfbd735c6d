// Sounds through a real sound server, heard on the monitor of its sink, for the sample pool and
// the metronome on the mixing engine against one media player per sound. Started by
// audio_benchmark.sh; brings up a private PipeWire server with a null sink for itself. The
// arguments are the sections to run (all when none is named).
#include "CpuLoad.h"
#include "MarkerAttacks.h"
#include "MonitorRecording.h"
#include "Percentile.h"
#include "PrivateSoundServer.h"
#include "PulseCallWatch.h"
#include "ShapedTone.h"
#include "SinkInputWatcher.h"
#include "ThreadHeartbeat.h"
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
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPaintEvent>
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
#include <map>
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
// Another program's tone beside the markers: as the quiet tone, whole numbers of periods in that window.
constexpr double otherBesideMarkersFrequency = 2000;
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
constexpr int firstSoundRuns = 20;
// A process of its own plays the first chord; it is ended by its id when it takes longer than this.
constexpr int firstSoundChildMs = 15000;
const QString firstSoundChild = QStringLiteral("--first-sound-child");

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

// The moment after its start a process asks for its first chord as a user would: once the program's
// window shows, a chord picked a moment later.
constexpr int firstChordLaterMs = 750;
const QString firstSoundAtOnce = QStringLiteral("at-once");

// In a process of its own: sets the engine up as the program does when it starts, loads the notes
// given, prints the moment it asks for them (on the steady clock every process shares) and the
// milliseconds since it started, and plays them as one chord, as the program's first sound: at once
// when its notes are loaded, or firstChordLaterMs after it started.
int playFirstChord(const QString& when, const QStringList& notes)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    AudioEngine* engine = AudioEngine::instance();
    engine->prepareOutput();
    // The pool is made and the notes decoded first: the chord's sound is what is measured.
    QMMultiMedia::AudioPoolPlayer::instance()->setVolume(50);
    for (const QString& note : notes)
        engine->preload(note);
    while (!std::all_of(notes.begin(), notes.end(),
                        [engine](const QString& note) { return engine->cache().contains(note); })) {
        if (sinceStart.elapsed() > 5000)
            return 1;
        waitMs(5);
    }
    if (when == firstSoundAtOnce)
        waitMs(200);
    else
        waitMs(int(std::max<qint64>(firstChordLaterMs - sinceStart.elapsed(), 0)));
    std::printf("%.6f %lld\n", MonitorRecorder::now(), static_cast<long long>(sinceStart.elapsed()));
    std::fflush(stdout);
    for (const QString& note : notes)
        QMMultiMedia::AudioPoolPlayer::instance()->play(note);
    waitMs(1200);
    return 0;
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

// How the scheduler runs each thread of a process: "name (thread: FIFO 88, thread ×3: nice -11)".
QString schedulingOf(qint64 processId)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(processId));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    const QString name = QString::fromUtf8(comm.readAll().trimmed());
    std::map<QString, int> threads;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(processId));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const int open = text.indexOf('('), close = text.lastIndexOf(')');
        // The fields after the name, from the third (the state) on.
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (open < 0 || fields.size() < 39)
            continue;
        const int policy = fields[38].toInt();
        const QString how = policy == 1 || policy == 2
                                ? QStringLiteral("%1 %2").arg(policy == 1 ? "FIFO" : "RR").arg(fields[37].toInt())
                                : QStringLiteral("nice %1").arg(fields[16].toInt());
        ++threads[QString::fromUtf8(text.mid(open + 1, close - open - 1)) + QStringLiteral(": ") + how];
    }
    QStringList parts;
    for (const auto& thread : threads)
        parts << (thread.second > 1 ? QStringLiteral("%1 ×%2").arg(thread.first).arg(thread.second) : thread.first);
    return QStringLiteral("%1 (%2)").arg(name, parts.join(QStringLiteral(", ")));
}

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
        // Long enough to play through the longest section that uses it.
        m_otherTone = writeTone(QStringLiteral("other.wav"), otherProgramFrequency, 150000);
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

    // The first chord of a process: a fresh process each run, which sets the engine up as the program
    // does at its start, loads the chord's notes, says when it asks for them and plays them, while
    // another program plays beside it. Asked a moment after the start, as a user would, and (in runs
    // of their own, every other one) as soon as the notes are loaded.
    void firstSound()
    {
        Recording recording;
        if (!recording.start(m_source))
            return;
        QProcess other;
        other.start(QStringLiteral("paplay"), {m_otherTone});
        if (!other.waitForStarted()) {
            std::fprintf(stderr, "first: paplay did not start\n");
            return;
        }
        waitMs(1500);
        const QString ways[] = {QStringLiteral("later"), firstSoundAtOnce};
        std::vector<FirstAsk> asked[2];
        for (int run = 0; run < 2 * firstSoundRuns; ++run) {
            const FirstAsk ask = askedInFreshProcess(ways[run % 2]);
            if (!std::isnan(ask.at))
                asked[run % 2].push_back(ask);
            waitMs(QRandomGenerator::global()->bounded(300, 600));
        }
        waitMs(500);
        recording.finish();
        other.terminate();
        if (!other.waitForFinished(3000))
            other.kill();

        const double lead = m_server.monitorLead();
        std::printf(
            "\n== The first chord of a process (a fresh process each run, its engine set up at start as the "
            "program's is, another program playing beside it)\n");
        std::printf(
            "| asked | heard | play to sound, median / p95 / max, on the monitor | as the sink plays it (the "
            "monitor's lead of %.1f ms added) |\n|---|---|---|---|\n",
            std::isnan(lead) ? 0.0 : lead * 1000);
        for (int way = 0; way < 2; ++way) {
            std::vector<double> heard, heardAsPlayed, sinceStart;
            for (const FirstAsk& ask : asked[way]) {
                sinceStart.push_back(ask.sinceStartMs);
                const double onset = recording.firstOnset(chordFrequencies.front(), ask.at - monitorLeadSeconds,
                                                          ask.at + 0.9, audibleLevel);
                if (std::isnan(onset))
                    continue;
                heard.push_back((onset - ask.at) * 1000);
                heardAsPlayed.push_back((onset - ask.at + (std::isnan(lead) ? 0 : lead)) * 1000);
            }
            std::printf("| %s, median %.0f ms after start | %zu of %d | %s | %s |\n",
                        way == 0 ? "a moment later" : "as soon as its notes are loaded", percentile(sinceStart, 0.5),
                        heard.size(), firstSoundRuns, qPrintable(spreadText(heard)),
                        qPrintable(spreadText(heardAsPlayed)));
        }
        std::fflush(stdout);
    }

    struct FirstAsk
    {
        double at = std::nan("");
        double sinceStartMs = 0;
    };

    // Runs this program once more as the chord's player; the moment it asked for the chord (NaN when
    // it did not) and how long after its start.
    FirstAsk askedInFreshProcess(const QString& when)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList{firstSoundChild, when} << m_chord);
        QEventLoop loop;
        QObject::connect(&child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(firstSoundChildMs, &loop, &QEventLoop::quit);
        if (child.state() != QProcess::NotRunning)
            loop.exec();
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(2000);
            std::fprintf(stderr, "first: the chord's process did not end in time\n");
            return {};
        }
        const QStringList said = QString::fromLatin1(child.readAllStandardOutput()).split(
            QLatin1Char(' '), Qt::SkipEmptyParts);
        bool atOk = false, sinceOk = false;
        FirstAsk ask;
        ask.at = said.value(0).toDouble(&atOk);
        ask.sinceStartMs = said.value(1).trimmed().toDouble(&sinceOk);
        return atOk && sinceOk ? ask : FirstAsk{};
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
        // The stream made ahead, paused, as the program makes it when it starts, each time by a new
        // output; the one before goes with its stream.
        for (int i = 0; i < otherOpenings; ++i) {
            AudioEngine::instance()->setOutput(std::make_unique<QMMultiMedia::DeviceOutput>(AudioEngine::sampleRate));
            AudioEngine::instance()->prepareOutput();
            waitMs(1500);
        }
        const double madeAheadTo = MonitorRecorder::now();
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
        reportDips(neighbour,
                   QStringLiteral("stream made ahead, paused, and dropped again %1 times").arg(otherOpenings), dips,
                   recording, changes, from, madeAheadTo);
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

    // The scheduling of the server's processes and of this program's threads; the busy processes run at
    // nice 0.
    QString prioritiesText() const
    {
        QStringList processes;
        for (const qint64 id : m_server.processIds())
            processes << schedulingOf(id);
        processes << schedulingOf(QCoreApplication::applicationPid());
        return processes.join(QStringLiteral("; "));
    }

    // Markers as in attacks(), with one busy process on each processor this program may use (the
    // server's processes run on the same ones), beside another program's steady tone: a marker cut
    // where that tone has a hole too is the server's starving, counted apart from those the engine's
    // own quiet tone alone shows (its stream ran short) and from attacks cut where both play on.
    void loadedAttacks()
    {
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        std::vector<int> gapsMs;
        // Further apart than a marker may take to be heard on a busy machine, so none is looked for
        // where the next one is.
        for (int marker = 0; marker < loadedAttackMarkers; ++marker)
            gapsMs.push_back(random.bounded(300, 450));
        const int markersMs = std::accumulate(gapsMs.begin(), gapsMs.end(), 0);
        const ShapedTone marker{markerFrequency, 0.2, 60, 10, 10};
        const QString markerFile = writeFile(QStringLiteral("marker.wav"), marker.wav());
        const QString quiet =
            writeFile(QStringLiteral("quiet long.wav"), ShapedTone{quietToneFrequency, 0.02, markersMs + 3000.0}.wav());
        const QString otherTone = writeTone(QStringLiteral("other long.wav"), otherBesideMarkersFrequency, markersMs + 5000);
        AudioEngine::instance()->preload(markerFile);
        AudioEngine::instance()->preload(quiet);
        waitMs(1000);
        Recording recording;
        if (!recording.start(m_source))
            return;
        const CpuLoad load(markersMs / 1000 + 30);
        QProcess other;
        other.start(QStringLiteral("paplay"), {otherTone});
        waitMs(700);
        QMMultiMedia::AudioPoolPlayer::instance()->play(quiet);
        waitMs(800);
        const QString priorities = prioritiesText();
        std::vector<double> asked;
        for (const int gap : gapsMs) {
            waitMs(gap);
            asked.push_back(MonitorRecorder::now());
            QMMultiMedia::AudioPoolPlayer::instance()->play(markerFile);
        }
        waitMs(600);
        m_engineQuietFrom = MonitorRecorder::now() + 2.5;
        other.kill();
        other.waitForFinished(2000);
        recording.finish();

        const MarkerAttacks::Verdict verdict = MarkerAttacks(marker).judge(recording, asked, monitorLeadSeconds);
        const auto holeMoments = [&](double frequency) {
            std::vector<std::pair<double, double>> moments;
            for (const ToneOnsets::Hole& hole :
                 recording.onsets().holes(frequency, recording.indexAt(asked.front() - 0.5),
                                          recording.indexAt(asked.back() + 0.4), shortestHole))
                moments.emplace_back(recording.secondsAt(hole.start), recording.secondsAt(hole.start + hole.length));
            return moments;
        };
        const auto otherHoles = holeMoments(otherBesideMarkersFrequency);
        const auto ownHoles = holeMoments(quietToneFrequency);
        QStringList starved, recorderLost, ranShort, attackCut;
        for (size_t i = 0; i < verdict.cutMarkers.size(); ++i) {
            const size_t cut = verdict.cutMarkers[i];
            // Where the marker may be heard, as the verdict searched for it.
            const double from = asked[cut] - monitorLeadSeconds;
            const double to = cut + 1 < asked.size() ? std::min(asked[cut + 1], asked[cut] + 0.3) : asked[cut] + 0.3;
            const auto within = [from, to](const std::vector<std::pair<double, double>>& holes) {
                return std::any_of(holes.begin(), holes.end(), [&](const std::pair<double, double>& hole) {
                    return hole.first < to && hole.second > from;
                });
            };
            const QString& text = verdict.cut[int(i)];
            // Where the recorder lost sound (it was held up until the server dropped what it kept for it),
            // the recording's clock steps: what was lost never reached the recording, whatever a listener heard.
            const bool recordingLost = recording.recorder().lostMsBetween(from - 0.3, to + 0.3) >= 1.0;
            if (within(otherHoles))
                starved << text;
            else if (recordingLost)
                recorderLost << text;
            else if (within(ownHoles))
                ranShort << text;
            else
                attackCut << text;
        }
        // Found before it was asked for: a step of the recording's clock, not a sound.
        const auto foundEarly = std::count_if(verdict.delaysMs.begin(), verdict.delaysMs.end(),
                                              [](double delayMs) { return delayMs < -monitorLeadSeconds * 1000; });
        const auto listed = [](const QStringList& cuts) {
            return cuts.isEmpty()
                       ? QStringLiteral("0")
                       : QStringLiteral("%1 (%2)").arg(cuts.size()).arg(cuts.mid(0, 6).join(QStringLiteral(", ")));
        };
        std::printf(
            "\n== %d markers (%.0f Hz, 10 ms attack) asked for at random moments (seed %u) while a quiet "
            "tone plays, with %d busy processes on the processors of this program and its server, beside "
            "another program's tone\nPriorities: %s\n",
            loadedAttackMarkers, markerFrequency, seed, load.processes(), qPrintable(priorities));
        std::printf(
            "| markers heard | attack cut, both tones whole | cut where the engine's own tone has a hole "
            "(its stream ran short) | cut where the other program's tone has a hole too (the server, or the recorder, "
                    "starved) | cut where the recording lost sound "
            "| holes in the other program's tone | markers found before they were asked for | play to sound "
            "median / p95 / max |\n"
            "|---|---|---|---|---|---|---|---|\n");
        std::printf("| %lld of %d | %s | %s | %s | %s | %zu | %lld | %s |\n", qint64(verdict.delaysMs.size()),
                    loadedAttackMarkers, qPrintable(listed(attackCut)), qPrintable(listed(ranShort)),
                    qPrintable(listed(starved)), qPrintable(listed(recorderLost)), otherHoles.size(),
                    qint64(foundEarly), qPrintable(spreadText(verdict.delaysMs)));
        std::fflush(stdout);
    }

    // How long the program's threads are held up around making, pausing and resuming the stream, and
    // what the engine waited on meanwhile; then where the time goes from a play call to its sound with
    // the stream open. The engine's output pauses after a short quiet while here, so the cycles are quick.
    void holdups()
    {
        PulseCallWatch& watch = PulseCallWatch::instance();
        watch.start(heartbeatGapMs);
        HoldUpRun run;
        {
            ThreadHeartbeat programBeat(PulseCallWatch::Thread::Program);
            Recording recording;
            if (!recording.start(m_source))
                return;
            waitMs(500);
            for (int cycle = 0; cycle < holdUpCycles; ++cycle) {
                std::fprintf(stderr, "holdups: cycle %d...\n", cycle + 1);
                holdUpCycle(run, cycle > 0);
            }
            recording.finish();
            countTicks(run, recording);
        }
        watch.stop();
        reportHoldUps(run, watch);
        playToSound();
    }

private:
    static constexpr int idleMeasureMs = 4000;
    static constexpr int restartLeadMs = 1500;
    static constexpr int sinkAheadMs = 2500;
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
    // Enough to tell none lost from one in a thousand.
    static constexpr int loadedAttackMarkers = 2000;
    static constexpr int pictureRunMs = 14000;
    static constexpr int pictureStallAtMs[] = {4000, 8000};
    static constexpr double heartbeatGapMs = 3;
    static constexpr int holdUpCycles = 12;
    static constexpr int holdUpQuietMs = 300;
    static constexpr int holdUpMetronomeMs = 3000;
    static constexpr int serverStallMs = 150;
    static constexpr double holdUpWindowSeconds = 0.3;
    static constexpr int playToSoundNotes = 40;
    static inline const QString holdUpMade = QStringLiteral("stream made by a sound");
    static inline const QString holdUpPaused = QStringLiteral("paused for quiet");
    static inline const QString holdUpResumed = QStringLiteral("resumed by a sound");
    static inline const QString holdUpResumedStalled =
        QStringLiteral("resumed by a sound, the server standing still for %1 ms").arg(serverStallMs);
    static inline const QString holdUpMetronome = QStringLiteral("resumed by the metronome");
    static inline const QString holdUpReplaced = QStringLiteral("output replaced, its stream paused");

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

    struct HoldUpEvent
    {
        QString kind;
        double at;
    };

    struct MetronomeRun
    {
        double from = 0;
        double to = 0;
        double buildMs = 0;  // making the metronome's window, before it asks for a sound
        int asked = 0;
        std::vector<double> lostAt;  // seconds into the run at which a tick not heard was asked for
    };

    struct HoldUpRun
    {
        std::vector<HoldUpEvent> events;
        std::vector<MetronomeRun> metronomes;
        std::vector<double> requests;
    };

    // One cycle: a new output (the last one, its stream paused, ends), its stream made by a sound and
    // paused for quiet, resumed by a sound and paused, resumed by a sound while the server stands still
    // and paused, and resumed by the metronome.
    void holdUpCycle(HoldUpRun& run, bool replacing)
    {
        AudioEngine* engine = AudioEngine::instance();
        waitMs(300);
        const double replacedAt = MonitorRecorder::now();
        auto output = std::make_unique<QMMultiMedia::DeviceOutput>(
            AudioEngine::sampleRate, QMMultiMedia::DeviceOutput::systemDevice(), holdUpQuietMs);
        const QMMultiMedia::DeviceOutput* device = output.get();
        engine->setOutput(std::move(output));
        if (replacing)
            run.events.push_back({holdUpReplaced, replacedAt});
        const auto audible = [device] { return device->isAudible(); };
        const auto paused = [device] { return !device->isOpen(); };
        waitMs(300);
        for (const QString& kind : {holdUpMade, holdUpResumed, holdUpResumedStalled}) {
            if (kind == holdUpResumedStalled) {
                m_server.stallMeanwhile(serverStallMs);
                waitMs(20);
            }
            run.events.push_back({kind, MonitorRecorder::now()});
            engine->play(m_tick, 0.5);
            waitUntil(audible, 5000);
            waitMs(400);
            waitUntil(paused, 5000);
            waitMs(300);
        }
        const QMetaObject::Connection requests = QObject::connect(
            engine, &AudioEngine::soundRequested, [&run] { run.requests.push_back(MonitorRecorder::now()); });
        MetronomeRun ticking;
        ticking.from = MonitorRecorder::now();
        run.events.push_back({holdUpMetronome, ticking.from});
        auto metronome = std::make_unique<QMMusic::Metronome>(nullptr);
        ticking.buildMs = (MonitorRecorder::now() - ticking.from) * 1000;
        metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(metronomeTempo);
        waitMs(holdUpMetronomeMs);
        metronome.reset();
        ticking.to = MonitorRecorder::now();
        QObject::disconnect(requests);
        run.metronomes.push_back(ticking);
        waitUntil(paused, 5000);
    }

    // The metronome's ticks asked for and heard in each run.
    static void countTicks(HoldUpRun& run, const Recording& recording)
    {
        const double interval = 60.0 / metronomeTempo;
        for (MetronomeRun& ticking : run.metronomes) {
            const std::vector<double> heard =
                recording.onsetsOf({tickFrequency, bellFrequency}, ticking.from - 0.05, ticking.to + 0.5, interval / 2);
            for (const double at : run.requests) {
                if (at < ticking.from || at > ticking.to)
                    continue;
                ++ticking.asked;
                // Heard from just before it was asked for until just before the next tick.
                const auto sound = std::lower_bound(heard.begin(), heard.end(), at - 0.05);
                if (sound == heard.end() || *sound >= at + interval - 0.05)
                    ticking.lostAt.push_back(at - ticking.from);
            }
        }
    }

    static QStringList holdUpKinds()
    {
        return {holdUpMade, holdUpPaused, holdUpResumed, holdUpResumedStalled, holdUpMetronome, holdUpReplaced};
    }

    // Each event with the pauses the engine made, in the order they came.
    static std::vector<HoldUpEvent> withPauses(std::vector<HoldUpEvent> events, const PulseCallWatch& watch)
    {
        for (const PulseCallWatch::CallMade& call : watch.calls()) {
            if (call.call == PulseCallWatch::Call::Pause && call.thread == PulseCallWatch::Thread::Output)
                events.push_back({holdUpPaused, call.at});
        }
        std::sort(events.begin(), events.end(), [](const HoldUpEvent& a, const HoldUpEvent& b) { return a.at < b.at; });
        return events;
    }

    static bool inWindow(double from, double to, const HoldUpEvent& event)
    {
        return from < event.at + holdUpWindowSeconds && to > event.at - 0.02;
    }

    // How long a thread was blocked (neither working nor waiting for a processor) while the bystander,
    // which touches nothing of the engine, was not held up: what held that thread up, not the machine.
    static double blockedAloneMs(const PulseCallWatch::Gap& gap, const std::vector<PulseCallWatch::Gap>& gaps)
    {
        const double to = gap.from + gap.ms / 1000;
        double shared = 0;
        for (const PulseCallWatch::Gap& other : gaps) {
            if (other.thread == PulseCallWatch::Thread::Bystander)
                shared += std::max(0.0, std::min(to, other.from + other.ms / 1000) - std::max(gap.from, other.from));
        }
        return std::max(0.0, gap.blockedMs() - shared * 1000);
    }

    void reportHoldUps(const HoldUpRun& run, const PulseCallWatch& watch) const
    {
        using Thread = PulseCallWatch::Thread;
        const std::vector<HoldUpEvent> events = withPauses(run.events, watch);
        const std::vector<PulseCallWatch::Gap> gaps = watch.gaps();
        const std::vector<Thread> threads = {Thread::Program, Thread::Output, Thread::Loop, Thread::Bystander};
        std::printf(
            "\n== Threads held up from each event for %.0f ms, %d cycles (heartbeat every 1 ms, gaps over %.0f "
            "ms): the longest per event, median / max, and in brackets the longest blocked (neither working "
            "nor waiting for a processor) while the bystander thread, which touches nothing of the engine, "
            "was not held up\n",
            holdUpWindowSeconds * 1000, holdUpCycles, heartbeatGapMs);
        std::printf(
            "| event | event loop | Sound output | libpulse loop | bystander | events with a thread blocked "
            "over 10 ms |\n|---|---|---|---|---|---|\n");
        const auto near = [&events](const PulseCallWatch::Gap& gap) {
            return std::any_of(events.begin(), events.end(), [&gap](const HoldUpEvent& event) {
                return inWindow(gap.from, gap.from + gap.ms / 1000, event);
            });
        };
        for (const QString& kind : holdUpKinds()) {
            std::map<Thread, std::vector<double>> longest;
            std::map<Thread, double> blocked;
            int over = 0;
            int count = 0;
            for (const HoldUpEvent& event : events) {
                if (event.kind != kind)
                    continue;
                ++count;
                double worstBlocked = 0;
                for (const Thread thread : threads) {
                    double most = 0;
                    for (const PulseCallWatch::Gap& gap : gaps) {
                        if (gap.thread != thread || !inWindow(gap.from, gap.from + gap.ms / 1000, event))
                            continue;
                        most = std::max(most, gap.ms);
                        const double alone = thread == Thread::Bystander ? gap.blockedMs() : blockedAloneMs(gap, gaps);
                        blocked[thread] = std::max(blocked[thread], alone);
                        if (thread != Thread::Bystander)
                            worstBlocked = std::max(worstBlocked, alone);
                    }
                    longest[thread].push_back(most);
                }
                over += worstBlocked > 10 ? 1 : 0;
            }
            QStringList cells;
            for (const Thread thread : threads)
                cells << QStringLiteral("%1 / %2 ms (%3)")
                             .arg(percentile(longest[thread], 0.5), 0, 'f', 1)
                             .arg(percentile(longest[thread], 1), 0, 'f', 1)
                             .arg(blocked[thread], 0, 'f', 1);
            std::printf("| %s (%d) | %s | %d |\n", qPrintable(kind), count,
                        qPrintable(cells.join(QStringLiteral(" | "))), over);
        }
        QStringList elsewhere;
        for (const Thread thread : threads) {
            double most = 0, mostBlocked = 0;
            for (const PulseCallWatch::Gap& gap : gaps) {
                if (gap.thread != thread || near(gap))
                    continue;
                most = std::max(most, gap.ms);
                mostBlocked =
                    std::max(mostBlocked, thread == Thread::Bystander ? gap.blockedMs() : blockedAloneMs(gap, gaps));
            }
            elsewhere << QStringLiteral("%1 ms (%2)").arg(most, 0, 'f', 1).arg(mostBlocked, 0, 'f', 1);
        }
        std::printf("| elsewhere: longest | %s | |\n", qPrintable(elsewhere.join(QStringLiteral(" | "))));
        reportEngineWaits(events, watch);
        reportLongHoldUps(events, watch);
        reportMetronomes(run, watch);
    }

    // The metronome's ticks lost, with the longest while the machine held the program up in that run
    // and how long the stream took to play again.
    static void reportMetronomes(const HoldUpRun& run, const PulseCallWatch& watch)
    {
        int asked = 0, lost = 0;
        std::vector<double> buildMs;
        QStringList losses;
        const std::vector<PulseCallWatch::Gap> gaps = watch.gaps();
        const std::vector<PulseCallWatch::CallMade> calls = watch.calls();
        for (size_t i = 0; i < run.metronomes.size(); ++i) {
            const MetronomeRun& ticking = run.metronomes[i];
            asked += ticking.asked;
            lost += int(ticking.lostAt.size());
            buildMs.push_back(ticking.buildMs);
            if (ticking.lostAt.empty())
                continue;
            double stalled = 0;
            for (const PulseCallWatch::Gap& gap : gaps) {
                if (gap.thread == PulseCallWatch::Thread::Bystander && gap.from < ticking.to
                    && gap.from > ticking.from - 0.5)
                    stalled = std::max(stalled, gap.ms);
            }
            const auto resumed =
                std::find_if(calls.begin(), calls.end(), [&ticking](const PulseCallWatch::CallMade& call) {
                    return call.call == PulseCallWatch::Call::Resume && call.at >= ticking.from;
                });
            QStringList at;
            for (const double moment : ticking.lostAt)
                at << QString::number(moment, 'f', 2);
            losses << QStringLiteral(
                          "run %1: asked at %2 s; resumed %3 ms after the start; the machine stalled up to %4 ms")
                          .arg(i + 1)
                          .arg(at.join(QStringLiteral(", ")))
                          .arg(resumed == calls.end() ? std::nan("") : (resumed->at - ticking.from) * 1000, 0, 'f', 0)
                          .arg(stalled, 0, 'f', 0);
        }
        QStringList built;
        for (const double ms : buildMs)
            built << QString::number(ms, 'f', 0);
        std::printf(
            "\nMetronome started on a paused stream: %d of %d ticks lost%s; making its window took the event "
            "loop %s ms\n",
            lost, asked,
            losses.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + losses.join(QStringLiteral("; ")) + ")"),
            qPrintable(built.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }

    // What the engine's threads waited on and held near each kind of event: the main loop's lock
    // (waited for, and held, which keeps libpulse's thread waiting), the engine's mutexes, and the calls
    // that may wait.
    static void reportEngineWaits(const std::vector<HoldUpEvent>& events, const PulseCallWatch& watch)
    {
        using Thread = PulseCallWatch::Thread;
        using Call = PulseCallWatch::Call;
        std::printf(
            "\n== What the engine waited on within those whiles, longest, in ms: the main loop's lock and the "
            "engine's mutexes, and the client library's calls\n");
        std::printf(
            "| event | lock waited for, Sound output / event loop | lock held, Sound output / event loop | "
            "mutex waited for, event loop / Sound output / libpulse loop | connecting | pausing or resuming | "
            "stopping a main loop |\n|---|---|---|---|---|---|---|\n");
        const std::vector<PulseCallWatch::LockUse> locks = watch.lockUses();
        const std::vector<PulseCallWatch::MutexWait> mutexWaits = watch.mutexWaits();
        const std::vector<PulseCallWatch::CallMade> calls = watch.calls();
        for (const QString& kind : holdUpKinds()) {
            std::map<Thread, double> waited, held, mutexWaited;
            std::map<Call, double> longestCall;
            for (const HoldUpEvent& event : events) {
                if (event.kind != kind)
                    continue;
                for (const PulseCallWatch::LockUse& lock : locks) {
                    if (!inWindow(lock.lockedAt, lock.lockedAt + lock.heldMs / 1000, event))
                        continue;
                    waited[lock.thread] = std::max(waited[lock.thread], lock.waitedMs);
                    held[lock.thread] = std::max(held[lock.thread], lock.heldMs);
                }
                for (const PulseCallWatch::MutexWait& wait : mutexWaits) {
                    if (inWindow(wait.at, wait.at + wait.ms / 1000, event))
                        mutexWaited[wait.thread] = std::max(mutexWaited[wait.thread], wait.ms);
                }
                for (const PulseCallWatch::CallMade& call : calls) {
                    if (inWindow(call.at, call.at + call.ms / 1000, event))
                        longestCall[call.call] = std::max(longestCall[call.call], call.ms);
                }
            }
            std::printf("| %s | %.2f / %.2f | %.2f / %.2f | %.2f / %.2f / %.2f | %.2f | %.2f | %.2f |\n",
                        qPrintable(kind), waited[Thread::Output], waited[Thread::Program], held[Thread::Output],
                        held[Thread::Program], mutexWaited[Thread::Program], mutexWaited[Thread::Output],
                        mutexWaited[Thread::Loop], longestCall[Call::Connect],
                        std::max(longestCall[Call::Pause], longestCall[Call::Resume]), longestCall[Call::StopLoop]);
        }
    }

    // Every hold-up of the program's threads with over 5 ms blocked alone, with the event near it and
    // what the engine was doing meanwhile.
    static void reportLongHoldUps(const std::vector<HoldUpEvent>& events, const PulseCallWatch& watch)
    {
        static const char* const callNames[] = {"connecting", "pausing", "resuming", "stopping a main loop"};
        std::printf("\nHold-ups of the program's threads blocked over 5 ms while the bystander was not held up:\n");
        const std::vector<PulseCallWatch::Gap> gaps = watch.gaps();
        int listed = 0;
        for (const PulseCallWatch::Gap& gap : gaps) {
            if (gap.thread == PulseCallWatch::Thread::Bystander || blockedAloneMs(gap, gaps) <= 5)
                continue;
            const double to = gap.from + gap.ms / 1000;
            QStringList near;
            for (const HoldUpEvent& event : events) {
                if (inWindow(gap.from, to, event))
                    near << QStringLiteral("%1 %2 ms after")
                                .arg(event.kind)
                                .arg((gap.from - event.at) * 1000, 0, 'f', 0);
            }
            QStringList doing;
            for (const PulseCallWatch::LockUse& lock : watch.lockUses()) {
                if (lock.lockedAt < to && lock.lockedAt + lock.heldMs / 1000 > gap.from
                    && lock.waitedMs + lock.heldMs > 1)
                    doing << QStringLiteral("%1 waited %2 and held %3 ms for the lock")
                                 .arg(PulseCallWatch::nameOf(lock.thread))
                                 .arg(lock.waitedMs, 0, 'f', 1)
                                 .arg(lock.heldMs, 0, 'f', 1);
            }
            for (const PulseCallWatch::MutexWait& wait : watch.mutexWaits()) {
                if (wait.at < to && wait.at + wait.ms / 1000 > gap.from && wait.ms > 1)
                    doing << QStringLiteral("%1 waited %2 ms for a mutex")
                                 .arg(PulseCallWatch::nameOf(wait.thread))
                                 .arg(wait.ms, 0, 'f', 1);
            }
            for (const PulseCallWatch::CallMade& call : watch.calls()) {
                if (call.at < to && call.at + call.ms / 1000 > gap.from && call.ms > 1)
                    doing << QStringLiteral("%1 took %2 ms %3")
                                 .arg(PulseCallWatch::nameOf(call.thread))
                                 .arg(call.ms, 0, 'f', 1)
                                 .arg(QLatin1String(callNames[int(call.call)]));
            }
            std::printf(
                "- %s held up %.1f ms (working %.1f, waiting for a processor %.1f, blocked %.1f, %.1f of it "
                "alone)%s%s\n",
                PulseCallWatch::nameOf(gap.thread), gap.ms, gap.workingMs, gap.waitingForProcessorMs, gap.blockedMs(),
                blockedAloneMs(gap, gaps),
                near.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + near.join(QStringLiteral(", ")) + ")"),
                doing.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + doing.join(QStringLiteral("; "))));
            if (++listed == 40) {
                std::printf("- …\n");
                break;
            }
        }
        if (listed == 0)
            std::printf("- none\n");
    }

    // Single notes with the stream open, each heard on the monitor and broken down by what the engine
    // did for it: the hand-over to the output thread, the server's answer on where it reads, how long
    // its sink held what it had read then, and how far past its read index the note was placed.
    void playToSound()
    {
        PulseCallWatch& watch = PulseCallWatch::instance();
        AudioEngine::instance()->setOutput(std::make_unique<QMMultiMedia::DeviceOutput>(AudioEngine::sampleRate));
        Recording recording;
        if (!recording.start(m_source))
            return;
        QMMultiMedia::AudioPoolPlayer::instance()->play(m_chord.first());
        waitMs(1500);
        watch.start(heartbeatGapMs);
        std::vector<double> asked;
        for (int note = 0; note < playToSoundNotes; ++note) {
            asked.push_back(MonitorRecorder::now());
            QMMultiMedia::AudioPoolPlayer::instance()->play(m_chord.first());
            waitMs(QRandomGenerator::global()->bounded(600, 800));
        }
        watch.stop();
        m_engineQuietFrom = MonitorRecorder::now();
        recording.finish();

        const std::vector<double> requests = watch.timingAsks();
        const std::vector<PulseCallWatch::Write> writes = watch.writes();
        std::vector<double> measured, reckoned, handover, answer, sink, past, rest, sizes;
        int notReplaced = 0;
        for (const PulseCallWatch::Write& write : writes) {
            if (!write.replacing)
                sizes.push_back(double(write.frames) * 1000 / AudioEngine::sampleRate);
        }
        for (const double at : asked) {
            const double heard =
                recording.firstOnset(chordFrequencies.front(), at - monitorLeadSeconds, at + 0.5, audibleLevel);
            const auto request = std::lower_bound(requests.begin(), requests.end(), at);
            if (std::isnan(heard) || request == requests.end() || *request > at + 0.2)
                continue;
            auto write = std::find_if(writes.begin(), writes.end(),
                                      [&](const PulseCallWatch::Write& w) { return w.at >= *request && w.replacing; });
            if (write == writes.end() || write->at > *request + 0.1) {
                ++notReplaced;
                write = std::find_if(writes.begin(), writes.end(),
                                     [&](const PulseCallWatch::Write& w) { return w.at >= *request; });
            }
            if (write == writes.end() || write->readFrame < 0)
                continue;
            const double pastMs = double(write->firstFrame - write->readFrame) * 1000 / AudioEngine::sampleRate;
            const double expected = write->answeredAt + (write->sinkMs + pastMs) / 1000;
            measured.push_back((heard - at) * 1000);
            reckoned.push_back((expected - at) * 1000);
            handover.push_back((*request - at) * 1000);
            answer.push_back((write->answeredAt - *request) * 1000);
            sink.push_back(write->sinkMs);
            past.push_back(pastMs);
            rest.push_back((heard - expected) * 1000);
        }
        std::printf(
            "\n== Play to sound with the stream open, %zu of %d notes heard, median / p95: the server asks for "
            "%.1f ms at a time (median)\n",
            measured.size(), playToSoundNotes, percentile(sizes, 0.5));
        std::printf(
            "| play to sound on the monitor | play to sound as the read index tells (what a sound card "
            "plays) | of it: hand-over to the output thread | until the server answered | the sink's "
            "latency then | placed past the read index | the monitor against the read index | not placed "
            "into held frames |\n|---|---|---|---|---|---|---|---|\n");
        const auto both = [](const std::vector<double>& values) {
            return QStringLiteral("%1 / %2")
                .arg(percentile(values, 0.5), 0, 'f', 1)
                .arg(percentile(values, 0.95), 0, 'f', 1);
        };
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %d |\n", qPrintable(both(measured)),
                    qPrintable(both(reckoned)), qPrintable(both(handover)), qPrintable(both(answer)),
                    qPrintable(both(sink)), qPrintable(both(past)), qPrintable(both(rest)), notReplaced);
        std::fflush(stdout);
    }

    // Lets the event loop run until the condition holds or the time is up.
    static void waitUntil(const std::function<bool()>& condition, int timeoutMs)
    {
        const double latest = MonitorRecorder::now() + timeoutMs / 1000.0;
        while (!condition() && MonitorRecorder::now() < latest)
            waitMs(5);
    }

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
        // A sink at its own latency plays nothing of the stream until it has played what it rendered
        // ahead as it started; sounds before the stop are heard only after that.
        const bool rendersAhead = m_server.sinkLatency() == PrivateSoundServer::SinkLatency::ItsOwn;
        waitMs(restartLeadMs + (rendersAhead ? sinkAheadMs : 0));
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
    const QStringList sectionNames = {
        QStringLiteral("keep"),    QStringLiteral("restart"), QStringLiteral("holes"),
        QStringLiteral("closed"),  QStringLiteral("others"),  QStringLiteral("picture"),
        QStringLiteral("attacks"), QStringLiteral("holdups"), QStringLiteral("loadattacks"),
        QStringLiteral("first")};
    QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == firstSoundChild)
        return playFirstChord(arguments.value(1), arguments.mid(2));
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
        {sectionNames[0], [&] { benchmark.keep(); }},          {sectionNames[1], [&] { benchmark.restart(); }},
        {sectionNames[2], [&] { benchmark.holes(); }},         {sectionNames[3], [&] { benchmark.closed(); }},
        {sectionNames[4], [&] { benchmark.others(); }},        {sectionNames[5], [&] { benchmark.picture(); }},
        {sectionNames[6], [&] { benchmark.attacks(); }},       {sectionNames[7], [&] { benchmark.holdups(); }},
        {sectionNames[8], [&] { benchmark.loadedAttacks(); }},
        {sectionNames[9], [&] { benchmark.firstSound(); }},
    };
    for (const auto& run : runs) {
        if (!sections.contains(run.first))
            continue;
        std::fprintf(stderr, "%s...\n", qPrintable(run.first));
        run.second();
    }
    return 0;
}
