// The sound engine through real desktop sound servers that the test starts for itself, PipeWire and
// PulseAudio, each playing to a null sink whose monitor the test records: what a listener would
// hear, measured against the server's own recording rather than against the test's timers.
#include "ChildProcess.h"
#include "MarkerAttacks.h"
#include "MonitorRecording.h"
#include "Percentile.h"
#include "PrivateSoundServer.h"
#include "SampleFiles.h"
#include "ShapedTone.h"
#include "SinkInputWatcher.h"

#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/DeviceOutput.h>
#include <QMMultiMedia/engine/GraphPeriod.h>
#include <QMMultiMedia/engine/PulseDevice.h>
#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/metronome/MetronomeControls.h>

#include <TestMain.h>

#include <QDir>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>

using QMMultiMedia::AudioEngine;
using QMMultiMedia::AudioPoolPlayer;
using QMMultiMedia::DeviceOutput;
namespace GraphPeriod = QMMultiMedia::GraphPeriod;
using QMMultiMedia::PulseDevice;
using QMMultiMedia::SoundDevice;
using ServerKind = PrivateSoundServer::Kind;

Q_DECLARE_METATYPE(PrivateSoundServer::Kind)

namespace {

constexpr int rate = MonitorRecorder::rate;
// Quieter than this at the monitor counts as not heard.
constexpr double audibleLevel = 0.005;
// A null sink hands what it plays to its monitor when it renders it, up to its latency ahead of
// playing it (PulseAudio's 20 ms here); a search for a sound starts that long before it was asked for.
constexpr double monitorLeadSeconds = 0.03;
constexpr int decodeTimeoutMs = 10000;
constexpr int poolVolume = 50;
constexpr double poolGain = poolVolume / 100.0;
// Opening the stream, or the server answering again, on a busy machine.
constexpr int soundTimeoutMs = 10000;

// The chord: each note a multiple of 200 Hz, so every note fills the onset finder's window with
// whole periods and its neighbours add nothing once they sound. While they rise they do: slow
// attacks and notes far apart keep that under 0.1 ms, and under 0.4 ms for notes whose attack the
// server cut short (which the attack check is for).
const std::vector<double> chordFrequencies = {600, 1800, 3000, 4200};
constexpr int chords = 4;
constexpr double chordSpacingSeconds = 0.8;
constexpr double chordAttackMs = 5;
constexpr double chordSpreadLimitMs = 1;

// The first chord of an output, as a fresh process plays it, on a sink that has not rendered far
// ahead: heard as the sink plays the stream's first frames (PulseAudio's here 20 ms after it takes
// them), not after the server's first word on where the stream plays and a period more. The median
// of a few outputs is judged, so one held up by a busy machine does not decide.
constexpr int firstChordOutputs = 3;
constexpr double firstChordLimitMs = 40;

// Far apart, so the abrupt start of one is not taken for another's onset.
constexpr double beforeRestartFrequency = 800;
constexpr double duringRestartFrequency = 2000;
constexpr double afterRestartFrequency = 3200;
// The one sound asked for just as the server is back, alone for a while: the latest asked for then.
constexpr double firstBackFrequency = 2600;
constexpr int firstBackAloneMs = 700;
constexpr double restartToneAmplitude = 0.2;
constexpr double recoveryLimitSeconds = 2;

// Both are whole numbers of periods in the 1 ms window the attack is measured over.
constexpr double steadyFrequency = 1000;
constexpr double markerFrequency = 3000;
constexpr int markers = 40;
// Runs of markers at the most, when the server itself lost time around every marker cut.
constexpr int markerRuns = 3;
constexpr double markerAttackMs = 10;

constexpr double tickFrequency = 2000;
constexpr int ticks = 24;
constexpr double tickIntervalMs = 250;
constexpr double heardFrameLimitMs = 25;
// Runs of the ticks at the most, when the machine held up the ticks that a run was to judge.
constexpr int heardFrameRuns = 3;
// The output pauses its stream after this long without a sound.
constexpr int quietMsBeforePausing = 300;
constexpr int resumptions = 2;
// Well within the ticks' spacing: a tick held up far longer (a stall) is not taken for the next one.
constexpr double tickSearchSeconds = 0.06;
// A server stopped for a while (or one whose program was, long enough for its stream to run
// short) plays on later, from where it stopped. Ticks handed over before the engine learns where it
// plays now are heard late by as much; from this long after the stall every tick is heard when the
// engine says. The test's readings of the heard frame, every few milliseconds, show a stall of its
// own as a gap longer than heldUpSeconds.
constexpr double heldUpSeconds = 0.025;
constexpr double recoverySeconds = 0.15;
// The server stall some cases make ends this long before a tick is due: after the time allowed to
// recover, and well before the answers from before the stall leave the engine's window by themselves.
constexpr double stallLeadMs = 200;
constexpr int serverStallMs = 60;
// A server that lost this much time within this while ran late itself, as a busy machine makes it.
constexpr double serverLateMs = 10;
constexpr double serverLateSeconds = 0.05;

// The metronome's bell, far from its tick; as loud as it.
constexpr double bellFrequency = 1400;
constexpr int restartTempo = 208;
constexpr int restartTickMs = 60000 / restartTempo;
constexpr int restartChordMs = 500;
// How long the server stays away, and how long the sounds are heard after it is back: a PulseAudio
// null sink at its own latency takes nothing for two seconds after it starts.
constexpr int awayMs = 1000;
constexpr int afterRestartMs = 4500;
// How much longer sounds go on at the most when the machine held them up late in that while.
constexpr double longerAfterRestartSeconds = 6;
// How many of the first ticks after the server is back have their pictures judged.
constexpr int firstTicksJudged = 3;
// How much earlier than its sound a first tick back may be shown. A picture shown as its tick is
// asked for, while the stream reopens, comes some 200 ms early (the tick is placed that far ahead);
// a restarted PipeWire may play what it took up to about 140 ms later than its read index and delay
// tell, until it stands still once, which no word of it shows beforehand.
constexpr double earliestShownMs = 160;
constexpr double sinkAheadSeconds = 2.5;
// Two sounds on one frame peak near twice as high as one; a peak is read off the beginning of each,
// after the attack, and against what sounded just before it.
constexpr double stackedPeakRatio = 1.25;
constexpr qint64 attackSamples = rate / 50;
// Well before a sound's attack, where an onset may be found a few milliseconds into it.
constexpr qint64 ringingSamples = rate / 100;
constexpr double offGridLimitMs = 2;
constexpr int restartTicksJudged = 6;
// Restarts at the most, when the machine held up the ticks that a restart was to judge.
constexpr int restartRuns = 3;
// Runs at the most, when the machine held up the return of the server's output.
constexpr int outputRuns = 3;
// The server makes its sink some 30 to 60 ms after it is asked to, also on a busy machine. Made much
// later, it leaves the sound too little of the 0.3 s after the moment judged to be heard in.
constexpr double sinkBackLimitSeconds = 0.15;
// A server's start takes a few tenths of a second; one that took longer was held up by the machine.
constexpr double serverStartLimitSeconds = 1;

double now()
{
    return MonitorRecorder::now();
}

// For waits that let the event loop run: whether the steady clock has reached the moment.
bool reached(double moment)
{
    return now() >= moment;
}

// When the last hold-up of the sounds asked for ended, from a moment on: the event loop held them up
// where two lie further apart than their interval and heldUpSeconds.
double heldUpUntil(const std::vector<double>& asked, double intervalMs, double from)
{
    double until = from;
    for (size_t i = 1; i < asked.size(); ++i) {
        if (asked[i] - asked[i - 1] > (intervalMs + heldUpSeconds * 1000) / 1000)
            until = std::max(until, asked[i]);
    }
    return until;
}

// The sounds asked for after a moment.
qint64 askedAfter(const std::vector<double>& asked, double moment)
{
    return std::count_if(asked.begin(), asked.end(), [moment](double at) { return at > moment; });
}

qint64 framesOf(double milliseconds)
{
    return std::llround(milliseconds * AudioEngine::sampleRate / 1000.0);
}

QString figures(const std::vector<double>& values)
{
    return QStringLiteral("median %1, p95 %2, max %3")
        .arg(percentile(values, 0.5), 0, 'f', 1)
        .arg(percentile(values, 0.95), 0, 'f', 1)
        .arg(percentile(values, 1), 0, 'f', 1);
}

// How loud each sound of a recording peaks as it begins, and what sounded just before it (a sound may
// begin while the last one rings, as chords do when one is played late and the next one on time). Two
// sounds that start together peak near twice as high as one over what sounded before.
class AttackPeaks
{
public:
    explicit AttackPeaks(const MonitorRecording& recording) : m_recording(recording) {}
    double of(qint64 onset) const { return m_recording.peakOver(onset, onset + attackSamples); }
    double ringingBefore(qint64 onset) const
    {
        return m_recording.peakOver(onset - 2 * ringingSamples, onset - ringingSamples);
    }
    // The peaks of the sounds that begin over silence, but for the one given.
    std::vector<double> alone(const std::vector<qint64>& onsets, qint64 except = -1) const
    {
        std::vector<double> peaks;
        for (const qint64 onset : onsets) {
            if (onset != except && ringingBefore(onset) < audibleLevel)
                peaks.push_back(of(onset));
        }
        return peaks;
    }
    bool stacked(qint64 onset, double alonePeak) const
    {
        return of(onset) > alonePeak * stackedPeakRatio + ringingBefore(onset);
    }

private:
    const MonitorRecording& m_recording;
};

// The loudest stretch of a recording between two indices, as loud as it peaks.
struct LoudestWhile
{
    double peak = 0;
    qint64 from = 0;
};

LoudestWhile loudestWhile(const MonitorRecording& recording, qint64 from, qint64 to)
{
    constexpr qint64 stretch = rate / 100;
    LoudestWhile loudest{0, from};
    for (qint64 at = from; at < to; at += stretch) {
        const double peak = recording.peakOver(at, std::min(at + stretch, to));
        if (peak > loudest.peak)
            loudest = LoudestWhile{peak, at};
    }
    return loudest;
}

// The engine's heard frame, read at a moment of the steady clock.
struct Reading
{
    double at;
    qint64 frame;
    // How long the reading took: the thread held up within it leaves its moment uncertain by as much.
    double took;
};

// A reading taken within this long tells its moment well enough to judge a tick against.
constexpr double sharpReadingSeconds = 0.002;

// A while the program or its server was held up: by a busy machine, or stopped.
struct HeldUp
{
    double from;
    double to;
};

// Readings taken every few milliseconds that are missing for longer than a stream can go on
// without being refilled, and readings held up within themselves.
std::vector<HeldUp> heldUpBetween(const std::vector<Reading>& readings)
{
    std::vector<HeldUp> spans;
    for (size_t i = 0; i < readings.size(); ++i) {
        if (i > 0 && readings[i].at - readings[i - 1].at > heldUpSeconds)
            spans.push_back({readings[i - 1].at, readings[i].at});
        if (readings[i].took > sharpReadingSeconds)
            spans.push_back({readings[i].at - readings[i].took / 2, readings[i].at + readings[i].took / 2});
    }
    return spans;
}

// Whiles in which the server itself lost time, as its monitor's recording shows: everything it
// plays after comes later by as much. The whiles overlap by half, so a loss is seen whole in one.
std::vector<HeldUp> serverLateBetween(const MonitorRecorder& recorder, double from, double to)
{
    std::vector<HeldUp> spans;
    for (double at = from; at < to; at += serverLateSeconds / 2) {
        if (recorder.lostMsBetween(at, at + serverLateSeconds) > serverLateMs)
            spans.push_back({at, at + serverLateSeconds});
    }
    return spans;
}

// What went on around a moment, from half a second before: the server's losses, the last while the
// program or the server was held up, and how far the engine moved its heard frame against the clock
// (as it does when it learns that the server plays elsewhere than it thought).
QString whileAround(double moment, const std::vector<Reading>& readings, const std::vector<HeldUp>& heldUp,
                    const MonitorRecorder& recorder)
{
    constexpr double before = 0.5;
    constexpr double after = 0.3;
    double lastHeldUp = -1;
    for (const HeldUp& span : heldUp) {
        if (span.from < moment)
            lastHeldUp = std::max(lastHeldUp, span.to);
    }
    double lowest = 1e9, highest = -1e9;
    for (const Reading& reading : readings) {
        if (reading.at < moment - before || reading.at > moment + after || reading.took > sharpReadingSeconds)
            continue;
        const double ahead = reading.at - double(reading.frame) / AudioEngine::sampleRate;
        lowest = std::min(lowest, ahead);
        highest = std::max(highest, ahead);
    }
    return QStringLiteral("from %1 s before to %2 s after, the server lost %3 ms, the heard frame moved %4 ms "
                          "against the clock; the last hold-up before ended %5")
        .arg(before)
        .arg(after)
        .arg(recorder.lostMsBetween(moment - before, moment + after), 0, 'f', 1)
        .arg(highest >= lowest ? (highest - lowest) * 1000 : 0, 0, 'f', 1)
        .arg(lastHeldUp < 0 ? QStringLiteral("never") : QStringLiteral("%1 s before").arg(moment - lastHeldUp, 0, 'f', 2));
}

// Around each marker: holes in the steady tone beneath it (its stream ran short, or the server
// starved) and time the server or the recording lost, which tell an engine that wrote too late from
// a machine that held up the server or the recorder.
QString aroundMarkers(const MonitorRecording& recording, const std::vector<double>& asked,
                      const std::vector<size_t>& markers)
{
    QStringList around;
    for (const size_t marker : markers) {
        const double from = asked[marker] - 0.05, to = asked[marker] + 0.3;
        double holeMs = 0;
        for (const ToneOnsets::Hole& hole : recording.onsets().holes(
                 steadyFrequency, recording.indexAt(from), recording.indexAt(to), ToneOnsets::window))
            holeMs += double(hole.length) * 1000 / rate;
        around << QStringLiteral("%1: steady tone missing %2 ms, server or recording lost %3 ms")
                      .arg(marker)
                      .arg(holeMs, 0, 'f', 1)
                      .arg(recording.recorder().lostMsBetween(asked[marker] - 0.5, to), 0, 'f', 1);
    }
    return around.join(QStringLiteral("; "));
}

// A length in milliseconds the engine tells, read now and then: the lead of the earliest frame a
// sound can start on over the frame heard, or the length of the stream's buffer.
class MillisecondReadings
{
public:
    void read(double at, double ms) { m_readings.push_back({at, ms}); }
    double mostAfterMs(double moment) const { return mostAfter(moment).second; }
    double mostAfterAt(double moment) const { return mostAfter(moment).first; }
    // The last reading before a moment, 0 before any.
    double lastBeforeMs(double moment) const
    {
        double last = 0;
        for (const auto& reading : m_readings) {
            if (reading.first >= moment)
                break;
            last = reading.second;
        }
        return last;
    }

private:
    std::pair<double, double> mostAfter(double moment) const
    {
        std::pair<double, double> most{moment, 0};
        for (const auto& reading : m_readings) {
            if (reading.first >= moment && reading.second > most.second)
                most = reading;
        }
        return most;
    }

    std::vector<std::pair<double, double>> m_readings;
};

struct HeardFrameStep
{
    double ms = 0;
    double at = 0;
};

// The largest step of the engine's heard frame against the clock between two sharp readings after a
// moment, and where it was.
HeardFrameStep largestStepAfter(double moment, const std::vector<Reading>& readings)
{
    HeardFrameStep largest;
    const auto ahead = [](const Reading& reading) { return reading.at - double(reading.frame) / AudioEngine::sampleRate; };
    for (size_t i = 1; i < readings.size(); ++i) {
        if (readings[i].at < moment || readings[i].took > sharpReadingSeconds
            || readings[i - 1].took > sharpReadingSeconds)
            continue;
        const double ms = (ahead(readings[i]) - ahead(readings[i - 1])) * 1000;
        if (std::abs(ms) > std::abs(largest.ms))
            largest = {ms, readings[i].at};
    }
    return largest;
}

std::vector<double> magnitudes(std::vector<double> values)
{
    for (double& value : values)
        value = std::abs(value);
    return values;
}

// Why a run of ticks judged too little of the heard frame, and whether the machine held up the ticks it
// could not judge (the run then measures again); an empty text for a run that judged enough.
struct Unjudged
{
    QString why;
    bool heldUp = false;
};

// The ticks of one run against the engine's heard frame.
struct HeardTicks
{
    std::vector<double> differences;  // heard later than the engine said, in milliseconds, of the ticks judged
    std::vector<int> judgedTicks;
    std::vector<double> judgedAt;
    // For each tick judged: what the machine, the server and the engine did around it.
    QStringList judgedWhile;
    QStringList unheard;
    // Heard while the program or the server recovered from being held up: not judged.
    QStringList recovered;
    std::vector<double> recoveredAt;
    // After a stall of the server: the moment the time allowed to recover from it ended.
    double recoveredBy = -1;

    Unjudged unjudged(bool afterAStall) const
    {
        if (differences.size() < size_t(ticks / 2))
            return {QStringLiteral("most ticks are not heard near their frame"),
                    differences.size() + recoveredAt.size() >= size_t(ticks / 2)};
        const auto soonAfterTheStall = [this](double at) {
            return at > recoveredBy && at <= recoveredBy + tickIntervalMs / 1000;
        };
        if (afterAStall && std::none_of(judgedAt.begin(), judgedAt.end(), soonAfterTheStall))
            return {QStringLiteral("no tick is judged soon after the stall"),
                    std::any_of(recoveredAt.begin(), recoveredAt.end(), soonAfterTheStall)};
        return {};
    }
};

// A cycle of a PipeWire graph as its profiler logs it: four columns of the driver's, the period
// (in microseconds) the fourth, then eight for each program the graph knows, empty when it did not
// run in the cycle.
struct GraphCycle
{
    int periodFrames;  // at the rate the private servers run at
    int programs;
};

std::vector<GraphCycle> graphCyclesIn(const QString& profilerLog)
{
    std::vector<GraphCycle> cycles;
    QFile file(profilerLog);
    if (!file.open(QIODevice::ReadOnly))
        return cycles;
    while (!file.atEnd()) {
        const QList<QByteArray> columns = file.readLine().split('\t');
        bool read = false;
        const double microseconds = columns.size() > 3 ? columns[3].toDouble(&read) : 0;
        if (!read)
            continue;
        int programs = 0;
        for (int column = 4; column < columns.size(); column += 8)
            programs += columns[column].trimmed().isEmpty() ? 0 : 1;
        cycles.push_back({int(std::lround(microseconds * rate / 1e6)), programs});
    }
    return cycles;
}

int cyclesWithPrograms(const std::vector<GraphCycle>& cycles, int programs)
{
    return int(std::count_if(cycles.begin(), cycles.end(),
                             [programs](const GraphCycle& cycle) { return cycle.programs >= programs; }));
}

// The moments at which the middle of a widget was painted: where the metronome's eyes are.
class CentrePaints : public QObject
{
public:
    std::vector<double> moments;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(event)->region().contains(static_cast<QWidget*>(watched)->rect().center()))
            moments.push_back(now());
        return QObject::eventFilter(watched, event);
    }
};

// Beats of a timer due every millisecond on the event loop: the longest gap between two beats from a
// moment on tells how long the loop was held up, and the thread's scheduling over the gap by what:
// work done on it, a busy machine (it waited for a processor) or a wait of its own (neither).
class LoopGaps : public QObject
{
public:
    struct Gap
    {
        double ms = 0;
        double endedAt = 0;
        double ranMs = 0;
        double waitedMs = 0;
    };

    LoopGaps() : m_schedulingStatistics(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
        m_beat.setTimerType(Qt::PreciseTimer);
        connect(&m_beat, &QTimer::timeout, this, [this] { beat(); });
        m_beat.start(1);
    }
    ~LoopGaps() override
    {
        if (m_schedulingStatistics >= 0)
            ::close(m_schedulingStatistics);
    }
    LoopGaps(const LoopGaps&) = delete;
    LoopGaps& operator=(const LoopGaps&) = delete;

    void stop() { m_beat.stop(); }
    // The longest gap that ended after the moment.
    Gap longestAfter(double moment) const
    {
        Gap longest{0, moment, 0, 0};
        for (size_t i = 1; i < m_beats.size(); ++i) {
            const double ms = (m_beats[i].at - m_beats[i - 1].at) * 1000;
            if (m_beats[i].at > moment && ms > longest.ms)
                longest = {ms, m_beats[i].at, double(m_beats[i].ranNs - m_beats[i - 1].ranNs) / 1e6,
                           double(m_beats[i].waitedNs - m_beats[i - 1].waitedNs) / 1e6};
        }
        return longest;
    }

private:
    struct Beat
    {
        double at;
        qint64 ranNs;
        qint64 waitedNs;
    };

    void beat()
    {
        Beat beat{now(), 0, 0};
        char text[128] = {};
        if (m_schedulingStatistics >= 0 && ::pread(m_schedulingStatistics, text, sizeof text - 1, 0) > 0)
            std::sscanf(text, "%lld %lld", &beat.ranNs, &beat.waitedNs);
        m_beats.push_back(beat);
    }

    // The thread's time on a processor and waiting for one, in nanoseconds, as the kernel counts them.
    const int m_schedulingStatistics;
    QTimer m_beat;
    std::vector<Beat> m_beats;
};

}  // namespace

// The states a device reports, in order, from whichever thread reports them.
class ReportedStates
{
public:
    SoundDevice::Callbacks callbacks()
    {
        SoundDevice::Callbacks callbacks;
        callbacks.pull = [](float* frames, int count) { std::fill(frames, frames + 2 * count, 0.0f); };
        callbacks.remix = [](int, float*) { return 0; };
        callbacks.told = [] { return false; };
        callbacks.stateChanged = [this](SoundDevice::State state) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_states.push_back(state);
        };
        return callbacks;
    }
    std::vector<SoundDevice::State> states() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }
    bool last(SoundDevice::State state) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_states.empty() && m_states.back() == state;
    }
    QString text() const
    {
        static const char* const names[] = {"Closed", "Opening", "Running", "Failed"};
        QStringList words;
        for (const SoundDevice::State state : states())
            words << QString::fromLatin1(names[int(state)]);
        return words.join(QStringLiteral(", "));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<SoundDevice::State> m_states;
};

class RealSoundServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void chordNotesStartOnOneFrame_data() { addServerRows(); }
    void chordNotesStartOnOneFrame();
    void soundComesBackAfterTheServerRestarts_data() { addServerRows(); }
    void soundComesBackAfterTheServerRestarts();
    void soundsIntoHeldFramesKeepTheirAttack_data() { addServerRows(); }
    void soundsIntoHeldFramesKeepTheirAttack();
    void heardFrameAgreesWithTheRecording_data();
    void heardFrameAgreesWithTheRecording();
    void nothingStacksAfterTheServerRestarts_data();
    void nothingStacksAfterTheServerRestarts();
    void latestSoundAskedAsTheServerIsBackPlaysAlone_data();
    void latestSoundAskedAsTheServerIsBackPlaysAlone();
    void soundAskedBeforeTheServerHasAnOutputIsHeardWhole_data();
    void soundAskedBeforeTheServerHasAnOutputIsHeardWhole();
    void pausedStreamIsResumedWhole_data();
    void pausedStreamIsResumedWhole();
    void firstSoundResumesTheStreamMadeAhead_data() { pausedStreamIsResumedWhole_data(); }
    void firstSoundResumesTheStreamMadeAhead();
    void periodOfAPlayerBesideIsKept_data();
    void periodOfAPlayerBesideIsKept();
    void pausedPlayerBesideSetsNoPeriod_data() { periodOfAPlayerBesideIsKept_data(); }
    void pausedPlayerBesideSetsNoPeriod();
    void deviceSaysItReachedTheServerBeforeItPlays_data() { addServerRows(); }
    void deviceSaysItReachedTheServerBeforeItPlays();
    void firstChordWaitsForNoWordOnASinkNotFarAhead_data();
    void firstChordWaitsForNoWordOnASinkNotFarAhead();
    void chordsOnASinkJustStartedNeverStack_data();
    void chordsOnASinkJustStartedNeverStack();

private:
    // Every case runs once against each server.
    static void addServerRows();
    void measureUntilJudged(int runs, const std::function<void(QString*)>& measure);
    void pauseTheStream();
    void measureHeardTicks(bool resumed, bool serverStalled, HeardTicks* heard);
    // One restart of the server under the metronome or chords; says in heldUp why the machine left
    // too little of the run to judge, if it did.
    void restartUnderSounds(bool metronome, QString* heldUp);
    // Sounds asked for from the moment the server is started again; says in heldUp when the machine
    // held the start up.
    void askAsTheServerRestarts(QString* heldUp);
    // Markers asked for at random moments over a steady tone; says in heldUp where the server
    // itself lost time around every marker cut, so that the cuts cannot be told the engine's.
    void playMarkersOverASteadyTone(QString* heldUp);
    // A sound asked for while the server has no sink, which comes back a while after; says in heldUp
    // when the sound was missed and the machine had held up the sink's return.
    void askBeforeTheServerHasAnOutput(QString* heldUp);
    QString writeTone(const QString& name, const ShapedTone& tone);
    bool preloaded(const QStringList& paths) const;
    QString serverName() const { return PrivateSoundServer::nameOf(m_kind); }
    // The marker's envelope over its first milliseconds, as its sample has it, with the range of
    // steps in which its first 10 ms lie.

    SampleFiles m_files;
    QStringList m_chord;
    QString m_beforeRestart, m_duringRestart, m_afterRestart, m_firstBack;
    QString m_marker;
    ShapedTone m_markerTone;
    QString m_tick;
    QString m_bell;
    int m_steadyTones = 0;
    std::map<ServerKind, std::unique_ptr<PrivateSoundServer>> m_servers;
    ServerKind m_kind = ServerKind::PipeWire;
    PrivateSoundServer* m_server = nullptr;
    DeviceOutput* m_output = nullptr;
};

void RealSoundServerTest::addServerRows()
{
    QTest::addColumn<ServerKind>("server");
    for (const ServerKind kind : {ServerKind::PipeWire, ServerKind::PulseAudio})
        QTest::newRow(qPrintable(PrivateSoundServer::nameOf(kind))) << kind;
}

void RealSoundServerTest::heardFrameAgreesWithTheRecording_data()
{
    QTest::addColumn<ServerKind>("server");
    QTest::addColumn<bool>("resumed");
    QTest::addColumn<bool>("serverStalled");
    for (const ServerKind kind : {ServerKind::PipeWire, ServerKind::PulseAudio}) {
        const QString name = PrivateSoundServer::nameOf(kind);
        QTest::newRow(qPrintable(name)) << kind << false << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", stream paused and resumed"))) << kind << true << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", server stalled"))) << kind << false << true;
    }
}

void RealSoundServerTest::nothingStacksAfterTheServerRestarts_data()
{
    QTest::addColumn<ServerKind>("server");
    QTest::addColumn<bool>("metronome");
    for (const ServerKind kind : {ServerKind::PipeWire, ServerKind::PulseAudio}) {
        const QString name = PrivateSoundServer::nameOf(kind) + QStringLiteral(", null sink at its own latency, ");
        QTest::newRow(qPrintable(name + QStringLiteral("metronome"))) << kind << true;
        QTest::newRow(qPrintable(name + QStringLiteral("chords"))) << kind << false;
    }
}

void RealSoundServerTest::latestSoundAskedAsTheServerIsBackPlaysAlone_data()
{
    QTest::addColumn<ServerKind>("server");
    QTest::addColumn<int>("firstAskMs");
    QTest::addColumn<int>("asks");
    const QString sink = QStringLiteral(", null sink at its own latency, ");
    // With the stream playing as the server goes, the output gives up on it for quiet while the server
    // is away, and opens anew for the first sound back as it does here.
    QTest::newRow(qPrintable(PrivateSoundServer::nameOf(ServerKind::PipeWire) + sink
                             + QStringLiteral("stream paused, one sound 0.2 s into the start")))
        << ServerKind::PipeWire << 200 << 1;
    QTest::newRow(qPrintable(PrivateSoundServer::nameOf(ServerKind::PulseAudio) + sink
                             + QStringLiteral("stream paused, a chord every 0.3 s for 2 s")))
        << ServerKind::PulseAudio << 0 << 7;
    // The sink's first word comes some 2 s after the start: the chord held for it starts then, and the
    // latest, asked while that chord sounds, takes its place rather than sound on top of it.
    QTest::newRow(qPrintable(PrivateSoundServer::nameOf(ServerKind::PulseAudio) + sink
                             + QStringLiteral("stream paused, a chord every 0.3 s for 2 s, the latest past the "
                                              "sink's first word")))
        << ServerKind::PulseAudio << 100 << 8;
}

void RealSoundServerTest::initTestCase()
{
    QVERIFY(m_files.isValid());
    for (const double frequency : chordFrequencies)
        m_chord << writeTone(QStringLiteral("note %1.wav").arg(frequency), ShapedTone{frequency, 0.1, 300, chordAttackMs});
    m_beforeRestart = writeTone(QStringLiteral("before.wav"), ShapedTone{beforeRestartFrequency, restartToneAmplitude, 150});
    m_duringRestart = writeTone(QStringLiteral("during.wav"), ShapedTone{duringRestartFrequency, restartToneAmplitude, 100});
    m_afterRestart = writeTone(QStringLiteral("after.wav"), ShapedTone{afterRestartFrequency, restartToneAmplitude, 150});
    m_firstBack = writeTone(QStringLiteral("first back.wav"), ShapedTone{firstBackFrequency, restartToneAmplitude, 150});
    m_markerTone = ShapedTone{markerFrequency, 0.2, 60, markerAttackMs, 10};
    m_marker = writeTone(QStringLiteral("marker.wav"), m_markerTone);
    // Where the metronome finds its sounds, in its working folder.
    QVERIFY(QDir(m_files.folder()).mkpath(QStringLiteral("Resources")));
    m_tick = writeTone(QStringLiteral("Resources/tick.wav"), ShapedTone{tickFrequency, 0.2, 30, 1, 5});
    m_bell = writeTone(QStringLiteral("Resources/bell.wav"), ShapedTone{bellFrequency, 0.2, 30, 1, 5});
    const QStringList written =
        m_chord + QStringList{m_beforeRestart, m_duringRestart, m_afterRestart, m_firstBack, m_marker, m_tick, m_bell};
    QVERIFY(!written.contains(QString()));
    AudioPoolPlayer::instance()->setVolume(poolVolume);
}

// Each server is started when first needed and kept for the cases after; the engine gets a new
// output for each case, so it connects to that case's server.
void RealSoundServerTest::init()
{
    QFETCH(ServerKind, server);
    m_kind = server;
    std::unique_ptr<PrivateSoundServer>& slot = m_servers[server];
    if (!slot)
        slot = std::make_unique<PrivateSoundServer>(server);
    m_server = slot.get();
    if (!m_server->isRunning()) {
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
    }
    m_server->becomeThisProcessServer();
    auto output = std::make_unique<DeviceOutput>(AudioEngine::sampleRate);
    m_output = output.get();
    AudioEngine::instance()->setOutput(std::move(output));
}

// Plays a tick and waits until the output, quiet again, has paused its stream: the next sound
// resumes it.
void RealSoundServerTest::pauseTheStream()
{
    auto output =
        std::make_unique<DeviceOutput>(AudioEngine::sampleRate, DeviceOutput::systemDevice(), quietMsBeforePausing);
    m_output = output.get();
    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::move(output));
    engine->play(m_tick, 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_output->isOpen(), soundTimeoutMs);
}

// What still sounds ends unheard, before the next case records.
void RealSoundServerTest::cleanup()
{
    m_output = nullptr;
    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::make_unique<DeviceOutput>(AudioEngine::sampleRate, DeviceOutput::noDevice()));
    QTRY_COMPARE_WITH_TIMEOUT(engine->activeSounds(), 0, 20000);
}

void RealSoundServerTest::cleanupTestCase()
{
    m_servers.clear();
}

QString RealSoundServerTest::writeTone(const QString& name, const ShapedTone& tone)
{
    return m_files.write(name, tone.wav());
}

bool RealSoundServerTest::preloaded(const QStringList& paths) const
{
    const AudioEngine* engine = AudioEngine::instance();
    return std::all_of(paths.begin(), paths.end(), [engine](const QString& path) { return engine->cache().contains(path); });
}

// Several notes asked for at once are heard starting together, from a closed stream and from an
// open one, whose device already holds frames the notes go into.
void RealSoundServerTest::chordNotesStartOnOneFrame()
{
    for (const QString& note : qAsConst(m_chord))
        AudioEngine::instance()->preload(note);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded(m_chord), decodeTimeoutMs);
    MonitorRecording recording;
    QString error;
    QVERIFY2(recording.start(m_server->monitorSource(), &error), qPrintable(error));
    const double recordingFrom = now();
    QTRY_VERIFY(reached(recordingFrom + 0.3));

    std::vector<double> asked;
    for (int chord = 0; chord < chords; ++chord) {
        asked.push_back(now());
        for (const QString& note : qAsConst(m_chord))
            AudioPoolPlayer::instance()->play(note);
        QTRY_VERIFY_WITH_TIMEOUT(reached(asked.back() + chordSpacingSeconds), soundTimeoutMs);
    }
    recording.finish();

    std::vector<double> spreads, latencies;
    for (size_t chord = 0; chord < asked.size(); ++chord) {
        const qint64 from = recording.indexAt(asked[chord] - monitorLeadSeconds);
        const qint64 to = recording.indexAt(asked[chord] + chordSpacingSeconds - 0.05);
        std::vector<qint64> starts;
        for (const double frequency : chordFrequencies) {
            const qint64 onset = recording.onsets().firstOnset(frequency, from, to, audibleLevel);
            QVERIFY2(onset >= 0, qPrintable(QStringLiteral("chord %1: the %2 Hz note is not heard").arg(chord).arg(frequency)));
            starts.push_back(onset);
        }
        const auto range = std::minmax_element(starts.begin(), starts.end());
        spreads.push_back(double(*range.second - *range.first) * 1000 / rate);
        latencies.push_back((recording.secondsAt(*range.first) - asked[chord]) * 1000);
    }
    qInfo("%s: chord onset spread %s ms; play to sound %.0f ms from a closed stream, then %s ms",
          qPrintable(serverName()), qPrintable(figures(spreads)), latencies.front(),
          qPrintable(figures({latencies.begin() + 1, latencies.end()})));
    for (size_t chord = 0; chord < spreads.size(); ++chord)
        QVERIFY2(spreads[chord] <= chordSpreadLimitMs,
                 qPrintable(QStringLiteral("chord %1: its notes start %2 ms apart").arg(chord).arg(spreads[chord])));
}

// The server stopped and started again while sounds are asked for: those asked while it is away
// are never heard, not even once it is back; the one asked for just as it is back is heard, and
// sound is heard again soon after it is back.
// (A sound lost now and then once the stream runs is the attack check's business.)
void RealSoundServerTest::soundComesBackAfterTheServerRestarts()
{
    const QStringList sounds = {m_beforeRestart, m_duringRestart, m_afterRestart, m_firstBack};
    for (const QString& sound : sounds)
        AudioEngine::instance()->preload(sound);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded(sounds), decodeTimeoutMs);
    MonitorRecording recording;
    QString error;
    QVERIFY2(recording.start(m_server->monitorSource(), &error), qPrintable(error));
    // The stream is open when the server goes.
    AudioPoolPlayer::instance()->play(m_beforeRestart);
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
    const double heardAWhile = now() + 0.4;
    QTRY_VERIFY(reached(heardAWhile));

    const double stoppedAt = now();
    m_server->stop();
    QTRY_VERIFY_WITH_TIMEOUT(!m_output->isAudible(), soundTimeoutMs);
    std::vector<double> askedAway, askedBack;
    const auto ask = [&] {
        const bool away = !m_server->isRunning();
        (away ? askedAway : askedBack).push_back(now());
        AudioPoolPlayer::instance()->play(away ? m_duringRestart : m_afterRestart);
    };
    QTimer asking;
    connect(&asking, &QTimer::timeout, &asking, ask);
    asking.start(150);
    QTRY_VERIFY(askedAway.size() >= 5);
    asking.stop();
    // The last sound asked for has ended, unheard, before the server is back.
    QTRY_VERIFY(reached(askedAway.back() + 0.3));
    const double silentUntilBack = now();
    QVERIFY2(m_server->start(&error), qPrintable(error));
    const double back = now();
    askedBack.push_back(back);
    AudioPoolPlayer::instance()->play(m_firstBack);
    const double aloneUntil = back + firstBackAloneMs / 1000.0;
    QTRY_VERIFY(reached(aloneUntil));
    asking.start(250);
    QTRY_VERIFY_WITH_TIMEOUT(reached(back + recoveryLimitSeconds + 1), soundTimeoutMs);
    asking.stop();
    const double allHeard = now() + 0.4;
    QTRY_VERIFY(reached(allHeard));
    recording.finish();

    // At a third of its level at least: louder than what another sound's abrupt start spreads.
    const double burstLevel = restartToneAmplitude * poolGain / 3;
    const std::vector<double> burst = recording.onsetsOf({duringRestartFrequency}, stoppedAt, now(), 0.05, burstLevel);
    QVERIFY2(burst.empty(), qPrintable(QStringLiteral("a sound asked for while the server was away is heard %1 s "
                                                      "after it came back")
                                           .arg(burst.empty() ? 0 : burst.front() - back, 0, 'f', 2)));
    // Sounds of these pitches are asked for only once the server is back, so they are looked for from
    // the silence before: the one asked for at once may be heard within a few milliseconds, which
    // the recording's clock (fitted to its reads, resumed after the server was away) and the
    // monitor, hearing ahead of the sink, can place on the moment it was asked or just before. An
    // onset is found only where the level rises from below half its height within the stretch
    // looked at: one that begins at the stretch's start, or less than half the detection window
    // after it, would never be found.
    const std::vector<double> heard =
        recording.onsetsOf({firstBackFrequency, afterRestartFrequency}, silentUntilBack, now(), 0.1, audibleLevel);
    QVERIFY2(!heard.empty(), "no sound is heard after the server came back");
    QVERIFY2(!recording.onsetsOf({firstBackFrequency}, silentUntilBack, now(), 0.1, audibleLevel).empty(),
             "the sound asked for just as the server came back is never heard");
    const double recovery = heard.front() - back;
    qInfo("%s: first sound heard %.3f s after the server was back; %zu of %zu asked for after it heard",
          qPrintable(serverName()), recovery, heard.size(), askedBack.size());
    QVERIFY2(recovery <= recoveryLimitSeconds, qPrintable(QStringLiteral("sound back %1 s after the server").arg(recovery)));
}

// Measures until a run could judge, a bounded number of times: a run the machine held up says why and
// leaves the judging to the next. Never passed without judging: the machine may hold up a few runs,
// not every one.
void RealSoundServerTest::measureUntilJudged(int runs, const std::function<void(QString*)>& measure)
{
    for (int run = 1;; ++run) {
        QString heldUp;
        measure(&heldUp);
        if (QTest::currentTestFailed() || heldUp.isEmpty())
            return;
        QVERIFY2(run < runs, qPrintable(QStringLiteral("%1 (run %2 of at most %3)").arg(heldUp).arg(run).arg(runs)));
        qInfo("%s: %s; measuring again", qPrintable(serverName()), qPrintable(heldUp));
    }
}

// With a steady tone keeping the stream open, short markers asked for at random moments go into
// the frames the server holds: each is heard with the attack its sample has. One whose start fell
// into frames the server had already taken would begin abruptly, part way into its attack. A run
// whose every cut marker sounded while the server itself lost time (a busy machine starved it)
// says so and measures again, a few times at the most; a cut while the server kept time fails.
void RealSoundServerTest::soundsIntoHeldFramesKeepTheirAttack()
{
    measureUntilJudged(markerRuns, [this](QString* heldUp) { playMarkersOverASteadyTone(heldUp); });
}

void RealSoundServerTest::playMarkersOverASteadyTone(QString* heldUp)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    std::vector<int> gapsMs;
    for (int marker = 0; marker < markers; ++marker)
        gapsMs.push_back(random.bounded(200, 400));
    const double markersSeconds = std::accumulate(gapsMs.begin(), gapsMs.end(), 0) / 1000.0;
    const QString steady = writeTone(QStringLiteral("steady %1.wav").arg(++m_steadyTones),
                                     ShapedTone{steadyFrequency, 0.02, (markersSeconds + 1.5) * 1000});
    AudioEngine::instance()->preload(steady);
    AudioEngine::instance()->preload(m_marker);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded({steady, m_marker}), decodeTimeoutMs);
    MonitorRecording recording;
    QString error;
    QVERIFY2(recording.start(m_server->monitorSource(), &error), qPrintable(error));
    AudioPoolPlayer::instance()->play(steady);
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
    const double steadyAWhile = now() + 0.5;
    QTRY_VERIFY(reached(steadyAWhile));

    std::vector<double> asked;
    QTimer pacer;
    pacer.setSingleShot(true);
    connect(&pacer, &QTimer::timeout, &pacer, [&] {
        asked.push_back(now());
        AudioPoolPlayer::instance()->play(m_marker);
        if (asked.size() < gapsMs.size())
            pacer.start(gapsMs[asked.size()]);
    });
    pacer.start(gapsMs.front());
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), gapsMs.size(), int(markersSeconds * 1000) + soundTimeoutMs);
    QTRY_VERIFY(reached(asked.back() + 0.3));
    recording.finish();

    const MarkerAttacks::Verdict verdict = MarkerAttacks(m_markerTone).judge(recording, asked, monitorLeadSeconds);
    const QStringList& cut = verdict.cut;
    const std::vector<double>& latencies = verdict.delaysMs;
    qInfo("%s: %d of %zu markers lost part of their attack (seed %u): %s; play to sound %s ms", qPrintable(serverName()),
          int(cut.size()), asked.size(), seed, qPrintable(cut.join(QStringLiteral(", "))), qPrintable(figures(latencies)));
    const bool serverLostTimeAroundEach =
        std::all_of(verdict.cutMarkers.begin(), verdict.cutMarkers.end(), [&](size_t marker) {
            return recording.recorder().lostMsBetween(asked[marker] - 0.5, asked[marker] + 0.3) >= serverLateMs;
        });
    if (!cut.isEmpty() && serverLostTimeAroundEach) {
        *heldUp = QStringLiteral("markers cut only while the server lost time: %1")
                      .arg(aroundMarkers(recording, asked, verdict.cutMarkers));
        return;
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("markers heard without their full attack (how far the attack "
                                                      "strayed from the sample's): %1; around them %2")
                                           .arg(cut.join(QStringLiteral(", ")))
                                           .arg(aroundMarkers(recording, asked, verdict.cutMarkers))));
}

// Ticks placed on the timeline as the metronome places them: each is heard when the engine's
// heard frame said it would be, on a new stream, on one that was paused (what it held then is
// dropped when it resumes, which the heard frame must allow for), and soon after the server was
// stopped for a while (it then plays on later, from where it stopped, and every answer it gave
// before places the heard frame too early). A run in which the machine held up the ticks to be judged
// says so and measures again, a few times at the most; a tick judged far off fails at once.
void RealSoundServerTest::heardFrameAgreesWithTheRecording()
{
    QFETCH(bool, resumed);
    QFETCH(bool, serverStalled);
    for (int run = 1;; ++run) {
        HeardTicks heard;
        measureHeardTicks(resumed, serverStalled, &heard);
        if (QTest::currentTestFailed())
            return;
        // A tick judged and heard far from where the engine said is a fault, however the machine ran.
        for (size_t i = 0; i < heard.differences.size(); ++i)
            QVERIFY2(std::abs(heard.differences[i]) <= heardFrameLimitMs,
                     qPrintable(QStringLiteral("tick %1 is heard %2 ms after the engine said (%3)")
                                    .arg(heard.judgedTicks[i])
                                    .arg(heard.differences[i], 0, 'f', 1)
                                    .arg(heard.judgedWhile[int(i)])));
        const Unjudged unjudged = heard.unjudged(serverStalled);
        if (unjudged.why.isEmpty())
            return;
        // Never passed without judging: the machine may hold up a few runs, not every one.
        QVERIFY2(
            unjudged.heldUp && run < heardFrameRuns,
            qPrintable(QStringLiteral("%1 (run %2 of at most %3)").arg(unjudged.why).arg(run).arg(heardFrameRuns)));
        qInfo("%s: %s, as the machine held the program or the server up then; measuring again",
              qPrintable(serverName()), qPrintable(unjudged.why));
    }
}

// One run of the ticks, recorded and set against the engine's heard frame.
void RealSoundServerTest::measureHeardTicks(bool resumed, bool serverStalled, HeardTicks* heard)
{
    AudioEngine* engine = AudioEngine::instance();
    engine->preload(m_tick);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded({m_tick}), decodeTimeoutMs);
    if (resumed)
        pauseTheStream();
    MonitorRecording recording;
    QString error;
    QVERIFY2(recording.start(m_server->monitorSource(), &error), qPrintable(error));
    engine->play(m_tick, 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
    const double openAWhile = now() + 0.5;
    QTRY_VERIFY(reached(openAWhile));

    // Each tick is placed one interval ahead of its frame, as the metronome does.
    const qint64 first = engine->earliestFrame() + framesOf(200);
    const auto tickFrame = [first](int tick) { return first + framesOf(tickIntervalMs * tick); };
    std::vector<Reading> readings;
    int placed = 0;
    bool stalled = false;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    connect(&poll, &QTimer::timeout, &poll, [&] {
        const double before = now();
        const qint64 frame = engine->heardFrame();
        const double after = now();
        readings.push_back({(before + after) / 2, frame, after - before});
        for (; placed < ticks && frame >= tickFrame(placed) - framesOf(tickIntervalMs); ++placed)
            engine->playAt(m_tick, tickFrame(placed), 0.5);
        // The test waits while the server is stopped, which its readings show.
        if (serverStalled && !stalled && frame >= tickFrame(ticks / 2) - framesOf(serverStallMs + stallLeadMs)) {
            stalled = true;
            m_server->stall(serverStallMs);
        }
    });
    poll.start(2);
    QTRY_VERIFY_WITH_TIMEOUT(!readings.empty() && readings.back().frame >= tickFrame(ticks - 1) + framesOf(100),
                             int(ticks * tickIntervalMs) + soundTimeoutMs);
    poll.stop();
    // Asked while the program's stream plays, which may have changed how far ahead the sink renders.
    const double lead = m_server->monitorLead();
    QVERIFY2(!std::isnan(lead), "the server does not say how far ahead of its sink the monitor hears");
    qInfo("%s: the monitor hears %.1f ms before the sink plays", qPrintable(serverName()), lead * 1000);
    const double lastHeard = now() + 0.3;
    QTRY_VERIFY(reached(lastHeard));
    recording.finish();

    std::vector<HeldUp> heldUp = heldUpBetween(readings);
    const size_t programHeldUp = heldUp.size();
    const std::vector<HeldUp> serverLate =
        serverLateBetween(recording.recorder(), readings.front().at, readings.back().at);
    heldUp.insert(heldUp.end(), serverLate.begin(), serverLate.end());
    const auto recovering = [&heldUp](double moment) {
        return std::any_of(heldUp.begin(), heldUp.end(), [moment](const HeldUp& span) {
            return moment >= span.from && moment <= span.to + recoverySeconds;
        });
    };
    for (int tick = 0; tick < ticks; ++tick) {
        // The last sharp reading before the tick's frame, carried on to it at the stream's rate.
        auto after = std::find_if(readings.begin(), readings.end(),
                                  [&](const Reading& reading) { return reading.frame > tickFrame(tick); });
        while (after != readings.begin() && (after - 1)->took > sharpReadingSeconds)
            --after;
        QVERIFY(after != readings.begin());
        const Reading& last = *(after - 1);
        const double expected = last.at + double(tickFrame(tick) - last.frame) / AudioEngine::sampleRate;
        // A tick lost on its way is the attack check's business, and one held up by a stall says
        // nothing of the heard frame; this check judges the ticks heard about when the engine said.
        // The sink plays a tick as long after its monitor heard it as the monitor's lead.
        const double heardAt = recording.firstOnset(tickFrequency, expected - lead - tickSearchSeconds,
                                                    expected - lead + tickSearchSeconds, audibleLevel)
                               + lead;
        if (std::isnan(heardAt)) {
            heard->unheard << QString::number(tick);
        } else if (recovering(expected)) {
            heard->recovered << QStringLiteral("%1 (%2 ms)").arg(tick).arg((heardAt - expected) * 1000, 0, 'f', 1);
            heard->recoveredAt.push_back(expected);
        } else {
            heard->differences.push_back((heardAt - expected) * 1000);
            heard->judgedTicks.push_back(tick);
            heard->judgedAt.push_back(expected);
            heard->judgedWhile << whileAround(expected, readings, heldUp, recording.recorder());
        }
    }
    qInfo(
        "%s: ticks heard later than the engine's heard frame said, %s ms; magnitude %s ms; not heard within %.0f ms: "
        "%s; program held up %d times, server late %d times, ticks heard while either recovered: %s",
        qPrintable(serverName()), qPrintable(figures(heard->differences)),
        qPrintable(figures(magnitudes(heard->differences))), tickSearchSeconds * 1000,
        heard->unheard.isEmpty() ? "none" : qPrintable(heard->unheard.join(QStringLiteral(", "))), int(programHeldUp),
        int(serverLate.size()),
        heard->recovered.isEmpty() ? "none" : qPrintable(heard->recovered.join(QStringLiteral(", "))));
    if (serverStalled) {
        // The stall: the longest while held up.
        const auto stall = std::max_element(heldUp.begin(), heldUp.end(), [](const HeldUp& a, const HeldUp& b) {
            return a.to - a.from < b.to - b.from;
        });
        QVERIFY2(stall != heldUp.end() && stall->to - stall->from >= serverStallMs / 1000.0,
                 "the server was not stalled");
        heard->recoveredBy = stall->to + recoverySeconds;
    }
}

// The metronome ticks, or a chord is asked for every little while, as the server goes away and
// comes back. Its null sink keeps its own latency, as nothing asks it for less: a PulseAudio one
// then renders two seconds ahead when it starts, and takes nothing from the stream for that long.
// Sounds asked for meanwhile never start together once it takes frames again: no sound after the
// restart peaks higher than one alone, and the ticks lie on one grid.
void RealSoundServerTest::nothingStacksAfterTheServerRestarts()
{
    QFETCH(bool, metronome);
    measureUntilJudged(restartRuns, [this, metronome](QString* heldUp) { restartUnderSounds(metronome, heldUp); });
}

void RealSoundServerTest::restartUnderSounds(bool metronome, QString* heldUp)
{
    PrivateSoundServer server(m_kind, PrivateSoundServer::SinkLatency::ItsOwn);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    server.becomeThisProcessServer();
    auto output = std::make_unique<DeviceOutput>(AudioEngine::sampleRate);
    m_output = output.get();
    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::move(output));
    const QStringList sounds = metronome ? QStringList{m_tick, m_bell} : m_chord;
    for (const QString& sound : sounds)
        engine->preload(sound);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded(sounds), decodeTimeoutMs);
    MonitorRecording recording;
    QVERIFY2(recording.start(server.monitorSource(), &error), qPrintable(error));

    std::vector<double> asked;
    QObject context;
    connect(engine, &AudioEngine::soundRequested, &context, [&asked] { asked.push_back(now()); });
    // The engine's heard frame against the clock, for the log: where it steps, the engine learned that
    // the stream plays elsewhere than it thought.
    std::vector<Reading> readings;
    // How far ahead of the heard frame a sound asked for could start, for the log: where it runs
    // far ahead, a tick finds its place on the metronome's grid passed and lays a new grid.
    MillisecondReadings lead;
    // The stream's buffer grows a step when the server found it empty: a server standing still with
    // a tick in its buffer plays it late, however the engine placed it.
    MillisecondReadings bufferLength;
    QTimer reading;
    connect(&reading, &QTimer::timeout, &context, [&readings, &lead, &bufferLength, engine, this] {
        const double before = now();
        const qint64 frame = engine->heardFrame();
        const double after = now();
        readings.push_back({(before + after) / 2, frame, after - before});
        lead.read(after, double(engine->earliestFrame() - frame) * 1000 / AudioEngine::sampleRate);
        bufferLength.read(after, m_output->bufferMs());
    });
    reading.start(5);
    LoopGaps loopGaps;
    // The metronome finds its sounds in the working folder.
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_files.folder()));
    std::unique_ptr<QMMusic::Metronome> ticking;
    CentrePaints paints;
    QTimer asking;
    if (metronome) {
        ticking = std::make_unique<QMMusic::Metronome>(nullptr);
        ticking->installEventFilter(&paints);
        ticking->show();
        ticking->findChild<QMMusic::MetronomeControls*>()->setTempo(restartTempo);
    } else {
        connect(&asking, &QTimer::timeout, &asking, [this] {
            for (const QString& note : qAsConst(m_chord))
                AudioPoolPlayer::instance()->play(note);
        });
        asking.start(restartChordMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
    // Long enough for the sink to play what it rendered ahead when it started, and sounds after.
    const double heardAWhile = now() + sinkAheadSeconds + 1.5;
    QTRY_VERIFY_WITH_TIMEOUT(reached(heardAWhile), int(sinkAheadSeconds * 1000) + soundTimeoutMs);
    server.stop();
    const double awayUntil = now() + awayMs / 1000.0;
    QTRY_VERIFY(reached(awayUntil));
    const double restarting = now();
    QVERIFY2(server.start(&error), qPrintable(error));
    const double back = now();
    const double heardAfter = back + afterRestartMs / 1000.0;
    QTRY_VERIFY_WITH_TIMEOUT(reached(heardAfter), afterRestartMs + soundTimeoutMs);
    // A busy machine may hold the event loop up late in the run, leaving too few sounds after it to
    // judge: they go on a while longer rather than the restart being made again.
    const double intervalMs = metronome ? restartTickMs : restartChordMs;
    const auto enoughToJudge = [&asked, intervalMs, back] {
        const double from = heldUpUntil(asked, intervalMs, back) + 2 * intervalMs / 1000;
        return askedAfter(asked, from) > restartTicksJudged;
    };
    if (metronome)
        QTRY_VERIFY_WITH_TIMEOUT(enoughToJudge() || reached(heardAfter + longerAfterRestartSeconds),
                                 int(longerAfterRestartSeconds * 1000) + soundTimeoutMs);
    asking.stop();
    reading.stop();
    loopGaps.stop();
    ticking.reset();
    QVERIFY(QDir::setCurrent(workingFolder));
    const double lastEnded = now() + 0.5;
    QTRY_VERIFY(reached(lastEnded));
    recording.finish();

    // Told apart where the recording kept silence for the time the server was away: the moments
    // of a recording from a sink that renders far ahead are off by as much.
    const std::vector<qint64> away = recording.recorder().awayFrom();
    QVERIFY2(!away.empty(), "the recording did not see the server go away");
    const qint64 awayFrom = away.front();
    std::vector<qint64> heard;
    for (const double frequency : metronome ? std::vector<double>{tickFrequency, bellFrequency}
                                            : std::vector<double>{chordFrequencies.front()}) {
        const std::vector<qint64> more = recording.onsets().onsets(frequency, 0, recording.sampleCount(), audibleLevel,
                                                                   qint64(intervalMs * rate / 2000));
        heard.insert(heard.end(), more.begin(), more.end());
    }
    std::sort(heard.begin(), heard.end());
    const auto firstBack = std::lower_bound(heard.begin(), heard.end(), awayFrom);
    QVERIFY2(heard.end() - firstBack >= 3,
             qPrintable(QStringLiteral("%1 sounds heard after the server came back").arg(heard.end() - firstBack)));
    const AttackPeaks attackPeaks(recording);
    const std::vector<double> alonePeaks = attackPeaks.alone(heard, *firstBack);
    QVERIFY2(alonePeaks.size() >= 3, "too few sounds heard alone");
    const double alone = percentile(alonePeaks, 0.5);
    QStringList stacked;
    for (auto onset = firstBack; onset != heard.end(); ++onset) {
        if (attackPeaks.stacked(*onset, alone))
            stacked << QStringLiteral("%1 s after the first back: %2 over %3")
                           .arg(double(*onset - *firstBack) / rate, 0, 'f', 3)
                           .arg(attackPeaks.of(*onset), 0, 'f', 3)
                           .arg(attackPeaks.ringingBefore(*onset), 0, 'f', 3);
    }

    // The server's processes starting beside this program on a busy machine hold its event loop up
    // now and then (the server is started from a thread of its own, so only by taking the
    // processors): the metronome's timer then fires late, and its ticks keep or lay their grid as
    // designed. The ticks asked for once the last of that is over are judged against one grid, in
    // samples as the sink played them.
    const double heldUntil = heldUpUntil(asked, intervalMs, back);
    const double judgedFrom = heldUntil + 2 * intervalMs / 1000;
    const qint64 settled = askedAfter(asked, judgedFrom);
    const auto judged = std::min<qint64>(settled, heard.end() - firstBack - 1);
    std::vector<double> offGrid;
    QStringList offGridText;
    for (auto onset = heard.end() - judged; onset != heard.end() && metronome; ++onset) {
        const double ticksIn = double(*onset - *(heard.end() - judged)) * 1000 / rate / intervalMs;
        offGrid.push_back((ticksIn - std::round(ticksIn)) * intervalMs);
        offGridText << QString::number(offGrid.back(), 'f', 1);
    }
    const HeardFrameStep step = largestStepAfter(back, readings);
    const LoopGaps::Gap longestGap = loopGaps.longestAfter(restarting);
    qInfo(
        "%s: the first sound back begins at %.3f over %.3f, one alone at %.3f; %lld heard after; the last %lld "
        "ticks off their grid: %s ms; the event loop held up until %.2f s after the server was back, at most "
        "%.1f ms at once from the restart on (%.2f s after it began; its thread ran %.1f ms of it and waited "
        "%.1f ms for a processor); the heard frame stepped most by %.1f ms "
        "against the clock, %.2f s after; once ticks were judged, a sound asked for could start at most %.1f ms "
        "after the heard frame, %.2f s after; the recording lost the server %zu times",
        qPrintable(serverName()), attackPeaks.of(*firstBack), attackPeaks.ringingBefore(*firstBack), alone,
        qint64(heard.end() - firstBack), qint64(judged),
        offGridText.isEmpty() ? "-" : qPrintable(offGridText.join(QLatin1Char(' '))), heldUntil - back, longestGap.ms,
        longestGap.endedAt - restarting, longestGap.ranMs, longestGap.waitedMs, step.ms, step.at - back,
        lead.mostAfterMs(judgedFrom), lead.mostAfterAt(judgedFrom) - back, away.size());
    QVERIFY2(stacked.isEmpty(), qPrintable(QStringLiteral("sounds stacked after the server came back, one alone "
                                                          "beginning at %1: %2")
                                               .arg(alone, 0, 'f', 3)
                                               .arg(stacked.join(QStringLiteral("; ")))));
    if (!metronome)
        return;
    // Where the first ticks heard after the server is back were shown, each against its own sound:
    // the picture nearest to it, within half a tick. (PipeWire's sink renders nothing ahead, so the
    // recording's moments are those of the sink.)
    if (m_kind == ServerKind::PipeWire) {
        QStringList shown;
        QStringList shownEarly;
        for (auto onset = firstBack; onset != heard.end() && onset - firstBack < firstTicksJudged; ++onset) {
            const double heardAt = recording.secondsAt(*onset);
            const auto nearest = std::min_element(paints.moments.begin(), paints.moments.end(),
                                                  [heardAt](double a, double b) {
                                                      return std::abs(a - heardAt) < std::abs(b - heardAt);
                                                  });
            const bool found = nearest != paints.moments.end() && std::abs(*nearest - heardAt) < intervalMs / 2000;
            shown << (found ? QString::number((*nearest - heardAt) * 1000, 'f', 0) : QStringLiteral("none"));
            if (found && (*nearest - heardAt) * 1000 < -earliestShownMs)
                shownEarly << QStringLiteral("tick %1 back %2 ms").arg(onset - firstBack + 1).arg(shown.back());
        }
        qInfo("%s: the first ticks back shown %s ms from their sound", qPrintable(serverName()),
              qPrintable(shown.join(QStringLiteral(", "))));
        // A picture late by as long as the machine held the event loop up is not the engine's doing;
        // one shown before its tick sounds is.
        QVERIFY2(shownEarly.isEmpty(), qPrintable(QStringLiteral("shown before its sound: %1")
                                                      .arg(shownEarly.join(QStringLiteral(", ")))));
    }
    if (judged < restartTicksJudged && heldUntil > back) {
        *heldUp = QStringLiteral("only %1 ticks heard once the event loop was no longer held up").arg(judged);
        return;
    }
    QVERIFY2(judged >= restartTicksJudged,
             qPrintable(QStringLiteral("only %1 ticks heard once the restart was over").arg(judged)));
    const auto offTheGrid =
        std::find_if(offGrid.begin(), offGrid.end(), [](double ms) { return std::abs(ms) > offGridLimitMs; });
    // A server held up while ticks were judged plays what it holds late (it found the stream empty:
    // the buffer grew), or loses time in the recording too; the ticks then tell nothing of the engine.
    const double bufferBefore = bufferLength.lastBeforeMs(judgedFrom);
    const double bufferMost = bufferLength.mostAfterMs(judgedFrom);
    const double serverLostMs = recording.recorder().lostMsBetween(judgedFrom, asked.back() + intervalMs / 1000);
    if (offTheGrid != offGrid.end() && (bufferMost > bufferBefore || serverLostMs >= serverLateMs)) {
        *heldUp = QStringLiteral("the server was held up while ticks were judged (the stream's buffer went from %1 "
                                 "to at most %2 ms, the server or its recording lost %3 ms) and tick %4 lies %5 ms "
                                 "off the grid")
                      .arg(bufferBefore)
                      .arg(bufferMost)
                      .arg(serverLostMs, 0, 'f', 1)
                      .arg(offTheGrid - offGrid.begin() + 1)
                      .arg(*offTheGrid, 0, 'f', 1);
        return;
    }
    for (size_t i = 0; i < offGrid.size(); ++i) {
        // Time the server or its recording lost since the tick before: a loss that explains the step
        // tells a server held up from ticks the engine moved (the recording's moments are uncertain
        // by several milliseconds here, so it is told, not judged).
        const auto onset = heard.end() - judged + qint64(i);
        const double lostMs = i == 0 ? 0
                                     : recording.recorder().lostMsBetween(recording.secondsAt(*(onset - 1)),
                                                                          recording.secondsAt(*onset));
        QVERIFY2(std::abs(offGrid[i]) <= offGridLimitMs,
                 qPrintable(QStringLiteral("tick %1 of the last %2 lies %3 ms off their grid (the server or its "
                                           "recording lost %4 ms since the tick before)")
                                .arg(i + 1)
                                .arg(judged)
                                .arg(offGrid[i], 0, 'f', 1)
                                .arg(lostMs, 0, 'f', 1)));
    }
}

// The server restarts while the stream is paused for quiet, and sounds are asked for from the moment
// it is started again: while it is not there yet, while PipeWire has no sink yet, and while a new
// stream on a PulseAudio sink just started takes nothing for up to two seconds. The latest of them is
// heard, once, and no sound back peaks higher than one alone. The latest is a tone of its own; the
// others are chords.
void RealSoundServerTest::latestSoundAskedAsTheServerIsBackPlaysAlone()
{
    measureUntilJudged(restartRuns, [this](QString* heldUp) { askAsTheServerRestarts(heldUp); });
}

void RealSoundServerTest::askAsTheServerRestarts(QString* heldUp)
{
    QFETCH(int, firstAskMs);
    QFETCH(int, asks);
    PrivateSoundServer server(m_kind, PrivateSoundServer::SinkLatency::ItsOwn);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    server.becomeThisProcessServer();
    auto output =
        std::make_unique<DeviceOutput>(AudioEngine::sampleRate, DeviceOutput::systemDevice(), quietMsBeforePausing);
    m_output = output.get();
    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::move(output));
    const QStringList sounds = m_chord + QStringList{m_firstBack};
    for (const QString& sound : sounds)
        engine->preload(sound);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded(sounds), decodeTimeoutMs);
    MonitorRecording recording;
    QVERIFY2(recording.start(server.monitorSource(), &error), qPrintable(error));
    const auto playChord = [this] {
        for (const QString& note : qAsConst(m_chord))
            AudioPoolPlayer::instance()->play(note);
    };

    // Chords alone, once the sink has played what it rendered ahead as it started.
    playChord();
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
    const double sinkPlays = now() + sinkAheadSeconds;
    QTRY_VERIFY_WITH_TIMEOUT(reached(sinkPlays), int(sinkAheadSeconds * 1000) + soundTimeoutMs);
    for (int chord = 0; chord < 3; ++chord) {
        playChord();
        const double rung = now() + 0.6;
        QTRY_VERIFY(reached(rung));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_output->isOpen(), soundTimeoutMs);
    server.stop();
    const double awayUntil = now() + awayMs / 1000.0;
    QTRY_VERIFY(reached(awayUntil));
    // Asked for from the moment the server is started again: it answers, and has its sink, some
    // while after.
    const double restarting = now();
    std::vector<double> asked;
    // Whether the output's try to reach the server for the latest sound failed: the server could not
    // take a client yet, and a sound asked for while it is away is never heard.
    bool latestFoundNoServer = false;
    QTimer watching;
    watching.setInterval(5);
    connect(&watching, &QTimer::timeout, &watching,
            [&] { latestFoundNoServer = latestFoundNoServer || !m_output->willHearNewSounds(); });
    QTimer asking;
    asking.setSingleShot(true);
    connect(&asking, &QTimer::timeout, &asking, [&] {
        asked.push_back(now());
        if (int(asked.size()) < asks) {
            playChord();
            asking.start(300);
        } else {
            AudioPoolPlayer::instance()->play(m_firstBack);
            watching.start();
        }
    });
    asking.start(firstAskMs);
    QVERIFY2(server.start(&error), qPrintable(error));
    const double back = now();
    QTRY_COMPARE_WITH_TIMEOUT(int(asked.size()), asks, firstAskMs + asks * 300 + soundTimeoutMs);
    // A sound asked for while the server is still away is never heard; a busy machine may hold its
    // start up.
    if (back - restarting > serverStartLimitSeconds) {
        *heldUp =
            QStringLiteral("the server answered only %1 s after it was started").arg(back - restarting, 0, 'f', 2);
        return;
    }
    const double heardAfter = back + afterRestartMs / 1000.0;
    QTRY_VERIFY_WITH_TIMEOUT(reached(heardAfter), afterRestartMs + soundTimeoutMs);
    recording.finish();
    watching.stop();
    if (latestFoundNoServer) {
        *heldUp = QStringLiteral("the latest sound, asked for %1 s after the server was started, found no server "
                                 "to take the output yet")
                      .arg(asked.back() - restarting, 0, 'f', 2);
        return;
    }

    const std::vector<qint64> away = recording.recorder().awayFrom();
    QVERIFY2(!away.empty(), "the recording did not see the server go away");
    const qint64 awayFrom = away.front();
    const qint64 gap = rate / 4;
    const std::vector<qint64> chordsHeard =
        recording.onsets().onsets(chordFrequencies.front(), 0, recording.sampleCount(), audibleLevel, gap);
    const auto firstChordBack = std::lower_bound(chordsHeard.begin(), chordsHeard.end(), awayFrom);
    const auto attackPeak = [&](qint64 onset) { return recording.peakOver(onset, onset + attackSamples); };
    const auto ringingBefore = [&](qint64 onset) {
        return recording.peakOver(onset - 2 * ringingSamples, onset - ringingSamples);
    };
    std::vector<double> alonePeaks;
    for (auto onset = chordsHeard.begin(); onset != firstChordBack; ++onset) {
        if (ringingBefore(*onset) < audibleLevel)
            alonePeaks.push_back(attackPeak(*onset));
    }
    QVERIFY2(alonePeaks.size() >= 2, "too few chords heard alone before the server went away");
    const double alone = percentile(alonePeaks, 0.5);
    const std::vector<qint64> latestHeard =
        recording.onsets().onsets(firstBackFrequency, awayFrom, recording.sampleCount(), audibleLevel, gap);
    QStringList heardBack;
    QStringList stacked;
    for (auto onset = firstChordBack; onset != chordsHeard.end(); ++onset) {
        heardBack << QStringLiteral("chord %1 s").arg(double(*onset - awayFrom) / rate, 0, 'f', 3);
        if (attackPeak(*onset) > alone * stackedPeakRatio + ringingBefore(*onset))
            stacked << QStringLiteral("%1 s after the server went away: %2 over %3")
                           .arg(double(*onset - awayFrom) / rate, 0, 'f', 3)
                           .arg(attackPeak(*onset), 0, 'f', 3)
                           .arg(ringingBefore(*onset), 0, 'f', 3);
    }
    for (const qint64 onset : latestHeard)
        heardBack << QStringLiteral("latest %1 s").arg(double(onset - awayFrom) / rate, 0, 'f', 3);
    const LoudestWhile loudest = loudestWhile(recording, awayFrom, recording.sampleCount());
    qInfo("%s: the server answered %.3f s after it was started; one chord alone begins at %.3f; heard after the "
          "server went away: %s; the loudest back peaks at %.3f",
          qPrintable(serverName()), back - restarting, alone,
          heardBack.isEmpty() ? "nothing" : qPrintable(heardBack.join(QStringLiteral(", "))), loudest.peak);
    QVERIFY2(stacked.isEmpty(), qPrintable(QStringLiteral("sounds stacked after the server came back, one alone "
                                                          "beginning at %1: %2")
                                               .arg(alone, 0, 'f', 3)
                                               .arg(stacked.join(QStringLiteral("; ")))));
    // Each onset is judged over its beginning, against what sounded before it: a sound that starts
    // while another one that waited for the output still sounds whole, a few tenths of a second after
    // it, is not seen there. Nothing back may be louder than one chord alone at any moment.
    QVERIFY2(loudest.peak <= alone * stackedPeakRatio,
             qPrintable(QStringLiteral("sounds stacked after the server came back: %1 at %2 s after it went away, "
                                       "one chord alone peaking at %3")
                            .arg(loudest.peak, 0, 'f', 3)
                            .arg(double(loudest.from - awayFrom) / rate, 0, 'f', 2)
                            .arg(alone, 0, 'f', 3)));
    QVERIFY2(latestHeard.size() == 1,
             qPrintable(QStringLiteral("the latest sound asked for, %1 s after the server was started again, is "
                                       "heard %2 times")
                            .arg(asked.back() - restarting, 0, 'f', 2)
                            .arg(latestHeard.size())));
}

void RealSoundServerTest::soundAskedBeforeTheServerHasAnOutputIsHeardWhole_data()
{
    QTest::addColumn<ServerKind>("server");
    QTest::addColumn<int>("outputAfterMs");
    QTest::addColumn<bool>("standInSink");
    // PipeWire's PulseAudio service answers before its session manager has made the sinks when it
    // starts; a stream meanwhile plays to a stand-in sink that nobody hears, and is moved over once
    // one is there.
    for (const int ms : {150, 300})
        QTest::newRow(qPrintable(QStringLiteral("PipeWire, the output back %1 ms after the sound").arg(ms)))
            << ServerKind::PipeWire << ms << true;
    // Without the stand-in it has no sink at all meanwhile, as it has for a moment when its stand-in
    // makes way for the sink that came: it refuses a stream made then.
    QTest::newRow("PipeWire without a stand-in sink, the output back 300 ms after the sound")
        << ServerKind::PipeWire << 300 << false;
}

// A sound asked for while the server has no output yet, as a server that has just started may not
// have, is heard once it has one, from its beginning.
void RealSoundServerTest::soundAskedBeforeTheServerHasAnOutputIsHeardWhole()
{
    measureUntilJudged(outputRuns, [this](QString* heldUp) { askBeforeTheServerHasAnOutput(heldUp); });
}

void RealSoundServerTest::askBeforeTheServerHasAnOutput(QString* heldUp)
{
    QFETCH(int, outputAfterMs);
    QFETCH(bool, standInSink);
    PrivateSoundServer server(m_kind);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    if (!standInSink)
        QVERIFY(server.removeStandInSink());
    server.becomeThisProcessServer();
    auto output = std::make_unique<DeviceOutput>(AudioEngine::sampleRate);
    m_output = output.get();
    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::move(output));
    engine->preload(m_marker);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded({m_marker}), decodeTimeoutMs);
    MonitorRecording recording;
    QVERIFY2(recording.start(server.monitorSource(), &error), qPrintable(error));
    QVERIFY(server.removeSink());
    const double asked = now();
    engine->play(m_marker, 0.5);
    const double outputBack = asked + outputAfterMs / 1000.0;
    QTRY_VERIFY(reached(outputBack));
    double sinkMade = 0;
    QVERIFY(server.restoreSink(&sinkMade));
    const double heardAWhile = now() + 1;
    QTRY_VERIFY(reached(heardAWhile));
    recording.finish();

    const MarkerAttacks::Verdict verdict = MarkerAttacks(m_markerTone).judge(recording, {outputBack}, monitorLeadSeconds);
    const double sinkLate = sinkMade - outputBack;
    qInfo(
        "%s: the sound %s, from the output back to sound %s ms (the sink made again %.0f ms after that moment); "
        "the recording lost the sink %zu times",
        qPrintable(serverName()), verdict.cut.isEmpty() ? "whole" : qPrintable(verdict.cut.join(QStringLiteral(", "))),
        qPrintable(figures(verdict.delaysMs)), sinkLate * 1000, recording.recorder().awayFrom().size());
    // A sound missed after a sink made that late may be heard after the stretch judged.
    if (!verdict.cut.isEmpty() && sinkLate > sinkBackLimitSeconds) {
        *heldUp = QStringLiteral("the machine held the output's return up: the sink was made %1 s late")
                      .arg(sinkLate, 0, 'f', 3);
        return;
    }
    QVERIFY2(verdict.cut.isEmpty(), qPrintable(QStringLiteral("the sound asked for before the server had an output "
                                                              "is not heard whole: %1")
                                                   .arg(verdict.cut.join(QStringLiteral(", ")))));
}

void RealSoundServerTest::pausedStreamIsResumedWhole_data()
{
    QTest::addColumn<ServerKind>("server");
    QTest::addColumn<bool>("attackRecorded");
    QTest::newRow(qPrintable(PrivateSoundServer::nameOf(ServerKind::PipeWire))) << ServerKind::PipeWire << true;
    // A PulseAudio sink that renders ahead renders that stretch again to mix in a stream that starts
    // or resumes. A sound card plays the second rendering; the null sink's monitor has passed on the
    // first and drops the part of the second it replaces, so the recording loses the start of every
    // stream's first sound, up to the sink's latency.
    QTest::newRow(
        qPrintable(PrivateSoundServer::nameOf(ServerKind::PulseAudio) + QStringLiteral(", attack not recorded")))
        << ServerKind::PulseAudio << false;
}

// The stream paused after a quiet while is the one the next sound resumes, twice over: no new stream
// keeps the server busy, as making one does. The sound that resumes the stream is heard with its
// whole attack.
void RealSoundServerTest::pausedStreamIsResumedWhole()
{
    QFETCH(bool, attackRecorded);
    AudioEngine* engine = AudioEngine::instance();
    engine->preload(m_tick);
    engine->preload(m_marker);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded({m_tick, m_marker}), decodeTimeoutMs);
    SinkInputWatcher streams(long(QCoreApplication::applicationPid()));
    streams.start();
    pauseTheStream();
    MonitorRecording recording;
    QString error;
    QVERIFY2(recording.start(m_server->monitorSource(), &error), qPrintable(error));
    std::vector<double> asked;
    for (int resumption = 0; resumption < resumptions; ++resumption) {
        asked.push_back(now());
        engine->play(m_marker, 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(streams.openStreams(), 1, soundTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_output->isOpen(), soundTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(streams.openStreams(), 0, soundTimeoutMs);
    }
    recording.finish();
    streams.stop();

    const MarkerAttacks::Verdict verdict = MarkerAttacks(m_markerTone).judge(recording, asked, monitorLeadSeconds);
    qInfo("%s: %zu streams made for %d resumptions; attacks cut: %s; play to sound %s ms", qPrintable(serverName()),
          streams.streamsSeen().size(), resumptions,
          verdict.cut.isEmpty() ? "none" : qPrintable(verdict.cut.join(QStringLiteral(", "))),
          qPrintable(figures(verdict.delaysMs)));
    QVERIFY2(streams.streamsSeen().size() == 1,
             qPrintable(QStringLiteral("%1 streams made for a first sound and %2 after quiet whiles")
                            .arg(streams.streamsSeen().size())
                            .arg(resumptions)));
    if (attackRecorded)
        QVERIFY2(verdict.cut.isEmpty(), qPrintable(QStringLiteral("sounds that resumed the stream heard without their "
                                                                  "full attack (how far the attack strayed): %1")
                                                       .arg(verdict.cut.join(QStringLiteral(", ")))));
}

// An output got ready ahead, as the program's is when it starts, has its stream on the server before
// any sound, paused; the first sound resumes that stream rather than make another (which would keep
// the server busy then), and is heard with its whole attack.
void RealSoundServerTest::firstSoundResumesTheStreamMadeAhead()
{
    QFETCH(bool, attackRecorded);
    AudioEngine* engine = AudioEngine::instance();
    engine->preload(m_marker);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded({m_marker}), decodeTimeoutMs);
    SinkInputWatcher streams(long(QCoreApplication::applicationPid()));
    streams.start();
    auto output =
        std::make_unique<DeviceOutput>(AudioEngine::sampleRate, DeviceOutput::systemDevice(), quietMsBeforePausing);
    m_output = output.get();
    engine->setOutput(std::move(output));
    engine->prepareOutput();
    QTRY_COMPARE_WITH_TIMEOUT(streams.streamsSeen().size(), size_t(1), soundTimeoutMs);
    QCOMPARE(streams.openStreams(), 0);
    QVERIFY(!m_output->isOpen());
    MonitorRecording recording;
    QString error;
    QVERIFY2(recording.start(m_server->monitorSource(), &error), qPrintable(error));
    const std::vector<double> asked = {now()};
    engine->play(m_marker, 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(streams.openStreams(), 1, soundTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_output->isOpen(), soundTimeoutMs);
    recording.finish();
    streams.stop();

    const MarkerAttacks::Verdict verdict = MarkerAttacks(m_markerTone).judge(recording, asked, monitorLeadSeconds);
    qInfo("%s: %zu streams made; first sound %s, play to sound %s ms", qPrintable(serverName()),
          streams.streamsSeen().size(), verdict.cut.isEmpty() ? "whole" : "cut",
          qPrintable(figures(verdict.delaysMs)));
    QCOMPARE(streams.streamsSeen().size(), size_t(1));
    if (attackRecorded)
        QVERIFY2(verdict.cut.isEmpty(), qPrintable(QStringLiteral("the first sound heard without its full attack: %1")
                                                       .arg(verdict.cut.join(QStringLiteral(", ")))));
}

void RealSoundServerTest::periodOfAPlayerBesideIsKept_data()
{
    // A PulseAudio daemon has no period its programs share.
    QTest::addColumn<ServerKind>("server");
    QTest::newRow(qPrintable(PrivateSoundServer::nameOf(ServerKind::PipeWire))) << ServerKind::PipeWire;
}

// PipeWire runs every program at the shortest period a stream asks for, and changes it for all of
// them, with a dropout, when a stream asks for less. A player with a long buffer has the graph run at
// its longest period; the program's stream, opened beside it, asks for no less, and the graph keeps
// that period throughout.
void RealSoundServerTest::periodOfAPlayerBesideIsKept()
{
    AudioEngine* engine = AudioEngine::instance();
    engine->preload(m_tick);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded({m_tick}), decodeTimeoutMs);
    const QString steady = writeTone(QStringLiteral("neighbour.wav"), ShapedTone{steadyFrequency, 0.02, 10000});
    ChildProcess neighbour;
    neighbour.start(QStringLiteral("paplay"), {steady});
    QVERIFY2(neighbour.waitForStarted(), qPrintable(neighbour.errorString()));
    SinkInputWatcher neighbourStreams(long(neighbour.processId()));
    neighbourStreams.start();
    QTRY_COMPARE_WITH_TIMEOUT(neighbourStreams.openStreams(), 1, soundTimeoutMs);

    QTemporaryDir profile;
    QVERIFY(profile.isValid());
    const QString log = profile.filePath(QStringLiteral("cycles.log"));
    ChildProcess profiler;
    profiler.setWorkingDirectory(profile.path());
    profiler.start(QStringLiteral("pw-profiler"), {QStringLiteral("--output"), log});
    QVERIFY2(profiler.waitForStarted(), qPrintable(profiler.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(cyclesWithPrograms(graphCyclesIn(log), 1) > 0, soundTimeoutMs);
    engine->play(m_tick, 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible(), soundTimeoutMs);
    // The profiler passes the cycles on a while after they ran.
    QTRY_VERIFY_WITH_TIMEOUT(cyclesWithPrograms(graphCyclesIn(log), 2) >= 10, soundTimeoutMs);
    profiler.end();
    neighbour.end();

    const std::vector<GraphCycle> cycles = graphCyclesIn(log);
    std::map<int, int> periods;
    for (const GraphCycle& cycle : cycles)
        ++periods[cycle.periodFrames];
    QStringList seen;
    for (const auto& [period, count] : periods)
        seen << QStringLiteral("%1 frames %2 times").arg(period).arg(count);
    qInfo("%s: the graph ran at %s", qPrintable(serverName()), qPrintable(seen.join(QStringLiteral(", "))));
    QVERIFY2(
        cycles.front().periodFrames == GraphPeriod::largestFrames,
        qPrintable(QStringLiteral("the graph ran at %1 frames for the player alone").arg(cycles.front().periodFrames)));
    QVERIFY2(periods.size() == 1,
             qPrintable(QStringLiteral("the period changed: %1").arg(seen.join(QStringLiteral(", ")))));
}

// A player paused beside the program, which had the graph run at its longest period when it played,
// sets no period any more: the program's stream keeps its own short buffer. The paused player is a
// second output of the program's own, paused for quiet while a long buffer played beside it.
void RealSoundServerTest::pausedPlayerBesideSetsNoPeriod()
{
    const QString steady = writeTone(QStringLiteral("neighbour.wav"), ShapedTone{steadyFrequency, 0.02, 10000});
    ChildProcess neighbour;
    neighbour.start(QStringLiteral("paplay"), {steady});
    QVERIFY2(neighbour.waitForStarted(), qPrintable(neighbour.errorString()));
    SinkInputWatcher neighbourStreams(long(neighbour.processId()));
    neighbourStreams.start();
    QTRY_COMPARE_WITH_TIMEOUT(neighbourStreams.openStreams(), 1, soundTimeoutMs);
    const double neighbourPlays = now() + 1;
    QTRY_VERIFY(reached(neighbourPlays));

    AudioEngine paused;
    auto pausedOutput = std::make_unique<DeviceOutput>(AudioEngine::sampleRate, DeviceOutput::systemDevice(), 300);
    const DeviceOutput* pausedStream = pausedOutput.get();
    paused.setOutput(std::move(pausedOutput));
    paused.preload(m_tick);
    QTRY_VERIFY_WITH_TIMEOUT(paused.cache().contains(m_tick), decodeTimeoutMs);
    paused.play(m_tick, 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(pausedStream->isAudible() && pausedStream->bufferMs() > 0, soundTimeoutMs);
    const int longBufferMs = pausedStream->bufferMs();
    QTRY_VERIFY_WITH_TIMEOUT(!pausedStream->isOpen(), soundTimeoutMs);
    neighbour.end();

    AudioEngine* engine = AudioEngine::instance();
    engine->preload(m_tick);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded({m_tick}), decodeTimeoutMs);
    engine->play(m_tick, 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(m_output->isAudible() && m_output->bufferMs() > 0, soundTimeoutMs);
    qInfo("%s: the buffer beside a long one playing %d ms, beside it paused %d ms", qPrintable(serverName()),
          longBufferMs, m_output->bufferMs());
    QVERIFY2(m_output->bufferMs() < longBufferMs,
             qPrintable(
                 QStringLiteral("the stream kept a buffer of %1 ms beside a paused player").arg(m_output->bufferMs())));
}

// The device says it has reached the server (Opening) before its stream plays, and only once it has:
// the output counts on that word to know that a sound asked for meanwhile is heard, so the
// metronome's picture waits for it. After the server restarted, too; with no server, the device
// only fails.
void RealSoundServerTest::deviceSaysItReachedTheServerBeforeItPlays()
{
    using State = SoundDevice::State;
    PulseDevice device(QStringLiteral("states"));
    // Opens the device until it reports the given state last, and names all it reported.
    const auto openUntil = [&device](State last) {
        ReportedStates reported;
        device.open(AudioEngine::sampleRate, reported.callbacks());
        // One that never gets there fails the comparison, which names what it reported.
        static_cast<void>(QTest::qWaitFor([&reported, last] { return reported.last(last); }, soundTimeoutMs));
        device.close();
        return reported.text();
    };
    const QString reachedThenPlays = QStringLiteral("Opening, Running");
    QCOMPARE(openUntil(State::Running), reachedThenPlays);
    m_server->stop();
    QCOMPARE(openUntil(State::Failed), QStringLiteral("Failed"));
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
    QCOMPARE(openUntil(State::Running), reachedThenPlays);
}

void RealSoundServerTest::firstChordWaitsForNoWordOnASinkNotFarAhead_data()
{
    // PipeWire's sinks never render ahead, so nothing waits there in any case.
    QTest::addColumn<ServerKind>("server");
    QTest::addColumn<bool>("madeAhead");
    const QString name = PrivateSoundServer::nameOf(ServerKind::PulseAudio);
    QTest::newRow(qPrintable(name + QStringLiteral(", stream made ahead"))) << ServerKind::PulseAudio << true;
    QTest::newRow(qPrintable(name + QStringLiteral(", stream made by the chord"))) << ServerKind::PulseAudio << false;
}

// The first chord of a fresh output, its stream made ahead as the program makes it when it starts or
// made by the chord, on a PulseAudio sink kept at a short latency: the sink has rendered little ahead,
// so the chord goes into the stream's first frames rather than wait for the server to tell where the
// stream plays.
void RealSoundServerTest::firstChordWaitsForNoWordOnASinkNotFarAhead()
{
    QFETCH(bool, madeAhead);
    for (const QString& note : qAsConst(m_chord))
        AudioEngine::instance()->preload(note);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded(m_chord), decodeTimeoutMs);
    SinkInputWatcher streams(long(QCoreApplication::applicationPid()));
    streams.start();
    MonitorRecording recording;
    QString error;
    QVERIFY2(recording.start(m_server->monitorSource(), &error), qPrintable(error));
    const double recordingFrom = now();
    QTRY_VERIFY(reached(recordingFrom + 0.3));
    std::vector<double> asked;
    for (int output = 0; output < firstChordOutputs; ++output) {
        auto fresh = std::make_unique<DeviceOutput>(AudioEngine::sampleRate);
        m_output = fresh.get();
        AudioEngine* engine = AudioEngine::instance();
        engine->setOutput(std::move(fresh));
        if (madeAhead) {
            engine->prepareOutput();
            QTRY_COMPARE_WITH_TIMEOUT(streams.streamsSeen().size(), size_t(output + 1), soundTimeoutMs);
        }
        asked.push_back(now());
        for (const QString& note : qAsConst(m_chord))
            AudioPoolPlayer::instance()->play(note);
        QTRY_VERIFY_WITH_TIMEOUT(reached(asked.back() + chordSpacingSeconds), soundTimeoutMs);
    }
    recording.finish();
    streams.stop();

    const double lead = m_server->monitorLead();
    std::vector<double> heardMs;
    for (size_t output = 0; output < asked.size(); ++output) {
        const double at = asked[output];
        const qint64 onset =
            recording.onsets().firstOnset(chordFrequencies.front(), recording.indexAt(at - monitorLeadSeconds),
                                          recording.indexAt(at + chordSpacingSeconds), audibleLevel);
        QVERIFY2(onset >= 0, qPrintable(QStringLiteral("the first chord of output %1 is not heard").arg(output + 1)));
        heardMs.push_back((recording.secondsAt(onset) - at + (std::isnan(lead) ? 0 : lead)) * 1000);
    }
    qInfo("%s: the first chord of an output heard %s ms after it was asked for, as the sink plays it",
          qPrintable(serverName()), qPrintable(figures(heardMs)));
    QVERIFY2(percentile(heardMs, 0.5) <= firstChordLimitMs,
             qPrintable(QStringLiteral("the first chord heard %1 ms after it was asked for").arg(figures(heardMs))));
}

void RealSoundServerTest::chordsOnASinkJustStartedNeverStack_data()
{
    firstChordWaitsForNoWordOnASinkNotFarAhead_data();
}

// A fresh output on a PulseAudio server just started, whose null sink keeps its own latency: the sink
// has rendered far ahead and takes nothing of the stream for a while. The chords asked for meanwhile,
// the output's first among them, never sound together once it plays the stream: none peaks higher
// than one alone.
void RealSoundServerTest::chordsOnASinkJustStartedNeverStack()
{
    QFETCH(bool, madeAhead);
    AudioEngine* engine = AudioEngine::instance();
    for (const QString& note : qAsConst(m_chord))
        engine->preload(note);
    QTRY_VERIFY_WITH_TIMEOUT(preloaded(m_chord), decodeTimeoutMs);
    PrivateSoundServer server(m_kind, PrivateSoundServer::SinkLatency::ItsOwn);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    server.becomeThisProcessServer();
    MonitorRecording recording;
    QVERIFY2(recording.start(server.monitorSource(), &error), qPrintable(error));
    auto output = std::make_unique<DeviceOutput>(AudioEngine::sampleRate);
    m_output = output.get();
    engine->setOutput(std::move(output));
    if (madeAhead)
        engine->prepareOutput();
    QTimer asking;
    connect(&asking, &QTimer::timeout, &asking, [this] {
        for (const QString& note : qAsConst(m_chord))
            AudioPoolPlayer::instance()->play(note);
    });
    asking.start(restartChordMs);
    const double askedUntil = now() + 2 * sinkAheadSeconds;
    QTRY_VERIFY_WITH_TIMEOUT(reached(askedUntil), int(2 * sinkAheadSeconds * 1000) + soundTimeoutMs);
    asking.stop();
    const double lastHeard = now() + sinkAheadSeconds;
    QTRY_VERIFY_WITH_TIMEOUT(reached(lastHeard), int(sinkAheadSeconds * 1000) + soundTimeoutMs);
    recording.finish();

    const std::vector<qint64> heard = recording.onsets().onsets(chordFrequencies.front(), 0, recording.sampleCount(),
                                                                audibleLevel, qint64(restartChordMs * rate / 2000));
    const AttackPeaks attackPeaks(recording);
    const std::vector<double> alonePeaks = attackPeaks.alone(heard);
    QVERIFY2(alonePeaks.size() >= 3, qPrintable(QStringLiteral("%1 chords heard alone").arg(alonePeaks.size())));
    const double alone = percentile(alonePeaks, 0.5);
    QStringList peaks, stacked;
    for (const qint64 onset : heard) {
        peaks << QString::number(attackPeaks.of(onset), 'f', 3);
        if (attackPeaks.stacked(onset, alone))
            stacked << QStringLiteral("%1 s into the recording: %2 over %3")
                           .arg(double(onset) / rate, 0, 'f', 3)
                           .arg(attackPeaks.of(onset), 0, 'f', 3)
                           .arg(attackPeaks.ringingBefore(onset), 0, 'f', 3);
    }
    qInfo("%s: %zu chords heard, peaking at %s", qPrintable(serverName()), heard.size(),
          qPrintable(peaks.join(QStringLiteral(", "))));
    QVERIFY2(stacked.isEmpty(), qPrintable(QStringLiteral("chords stacked, one alone beginning at %1: %2")
                                               .arg(alone, 0, 'f', 3)
                                               .arg(stacked.join(QStringLiteral("; ")))));
}

STRUMBRELLA_TEST_MAIN(RealSoundServerTest)
#include "tst_RealSoundServer.moc"
