#pragma once

#include <QMMultiMedia/engine/DeviceOutput.h>

#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class FakeSoundDevice;

// A sound server for the engine's tests, on the wall clock: a thread of its own plays each stream
// connected to it at the pace of time, asks the stream for frames to keep its buffer full, and
// records what it played. It can be taken down (every stream fails, none can connect) and brought
// back, start streams late, and stall for a while: it asks for no frames meanwhile, answers nothing
// (a server stopped) or still lets streams replace what it holds (a sink rendering far ahead), and
// after it either keeps its place (the stream runs short: silence for the shortfall, and frames that
// come too late for their place are not heard) or plays on from where it stopped, everything later
// by the stall.
class FakeSoundServer
{
public:
    explicit FakeSoundServer(int bufferMs = 30);
    ~FakeSoundServer();
    FakeSoundServer(const FakeSoundServer&) = delete;
    FakeSoundServer& operator=(const FakeSoundServer&) = delete;

    // Devices that connect to this server; it must outlive them.
    QMMultiMedia::DeviceOutput::DeviceFactory factory();

    // The length of each stream's buffer, from its start on.
    int bufferMs() const { return int(m_bufferFrames * 1000 / rate); }
    void setUp(bool up);
    // How long a stream takes from its opening to running.
    void setStartDelayMs(int milliseconds) { m_startDelayMs = milliseconds; }
    // Frames are heard this long after the server takes them, as through a sound card's own buffer;
    // streams count it in their latency from their first word on.
    void setSinkDelayMs(int milliseconds) { m_sinkDelayMs = milliseconds; }
    // Streams tell how long their frames wait only this long after they start, as from a server
    // whose first timing answer comes some periods into the stream.
    void setFirstWordAfterMs(int milliseconds) { m_firstWordAfterMs = milliseconds; }
    // From the given frame of time on, the delay is this long: what a stream plays is heard later or
    // earlier from there on by as much as the delay changed.
    void changeSinkDelayAt(qint64 frame, int milliseconds);
    // From the first frame of time given until the second, streams tell a delay this much longer (or,
    // below zero, shorter) than the one their frames wait, as a busy server's answers wander for a
    // while; what is heard stays where it was.
    void misstateDelayBetween(qint64 fromFrame, qint64 untilFrame, int byMs);
    // A stream closed before it started says it runs as it is closed, as a word already under way would.
    void setReportsStartWhenClosed(bool reports) { m_reportsStartWhenClosed = reports; }
    enum class AfterStall
    {
        KeepsItsPlace,
        PlaysOnWhereItStopped
    };
    // Stalls for this long, from now.
    void stallFor(int milliseconds, AfterStall after = AfterStall::KeepsItsPlace, bool answers = false);
    int openings() const { return m_openings.load(); }
    // How many times it was taken down.
    int downs() const { return m_downs.load(); }
    // Whether streams may replace the frames the server holds for them (true unless told otherwise).
    void setReplacesHeldFrames(bool replaces) { m_replacesHeldFrames = replaces; }

    // What was heard (the left channel): one value for each frame of time since the server began.
    std::vector<float> heard() const;
    // The frames of time on which a sound louder than the threshold began after a silence of at
    // least gapMs, each with the level it began with.
    struct Onset
    {
        qint64 frame;
        float level;
    };
    std::vector<Onset> onsets(float threshold, int gapMs = 5) const;
    // The frame of time now.
    qint64 frameNow() const;
    // The frames of time played so far: what a test waits on, since the server's thread may lag time.
    qint64 played() const;
    static constexpr int rate = 44100;

private:
    friend class FakeSoundDevice;
    // A stream made ahead runs from the frame of time it is made on, without the start delay.
    void connectDevice(FakeSoundDevice* device, qint64 madeAtFrame);
    void prepareDevice(FakeSoundDevice* device);
    void disconnectDevice(FakeSoundDevice* device);
    void run();
    void playUpTo(qint64 frame);
    qint64 sinkDelayFrames() const { return qint64(m_sinkDelayMs) * rate / 1000; }
    // The delay streams tell at the frame of time given.
    qint64 toldSinkDelayFrames(qint64 frame) const;
    qint64 firstWordAfterFrames() const { return qint64(m_firstWordAfterMs) * rate / 1000; }
    // The frame of time played so far; in the server's thread.
    qint64 playedUpTo() const { return qint64(m_heard.size()); }
    // Whether the server stalls at this frame of time; with its lock held.
    bool stallsAt(qint64 frame) const { return frame > m_stallFromFrame && frame < m_stallUntilFrame; }

    struct OnsetScan
    {
        qint64 scannedUpTo;
        qint64 lastLoud;
        std::vector<Onset> found;
    };

    const qint64 m_bufferFrames;
    QElapsedTimer m_clock;
    std::atomic<bool> m_up{true};
    std::atomic<bool> m_replacesHeldFrames{true};
    std::atomic<int> m_startDelayMs{0};
    std::atomic<int> m_openings{0};
    std::atomic<int> m_downs{0};
    std::atomic<int> m_sinkDelayMs{0};
    std::atomic<int> m_firstWordAfterMs{0};
    std::atomic<bool> m_reportsStartWhenClosed{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_ending = false;
    qint64 m_stallFromFrame = 0;
    qint64 m_stallUntilFrame = 0;
    AfterStall m_afterStall = AfterStall::KeepsItsPlace;
    bool m_answersInStall = false;
    qint64 m_sinkDelayChangeFrame = -1;
    int m_changedSinkDelayMs = 0;
    std::atomic<qint64> m_misstatedFromFrame{0};
    std::atomic<qint64> m_misstatedUntilFrame{0};
    std::atomic<int> m_misstatedByMs{0};
    std::vector<FakeSoundDevice*> m_devices;
    std::vector<float> m_heard;
    mutable std::map<std::pair<float, int>, OnsetScan> m_onsetScans;
    std::thread m_thread;
};
