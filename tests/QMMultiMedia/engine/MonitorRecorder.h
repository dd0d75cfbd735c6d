#pragma once

#include <QString>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct pa_simple;

// Records a sound server's source (a sink's monitor) in a thread of its own and keeps, for every
// block read, when the read returned on the steady clock. A block read at once is at most a
// server period old; late reads are later still, and a busy server may lose sound, after which
// every later block comes later by as much. So each block's moment is the earliest that any
// read of the next quarter second allows (reads come later, never earlier, than the sound they carry),
// which follows the losses and ignores late reads. When the server goes away, the recorder
// connects again as soon as the source is back; the time between is kept as silence.
class MonitorRecorder
{
public:
    static constexpr int rate = 48000;

    // Seconds on the steady clock, the one every moment of the benchmark is told in.
    static double now();

    ~MonitorRecorder();

    bool start(const QString& source, QString* error);
    void stop();

    std::vector<float> samples() const;
    // Steady-clock seconds at which the sample at this index was captured.
    double secondsAt(qint64 index) const;
    // The index captured at these steady-clock seconds.
    qint64 indexAt(double seconds) const;
    // Sound the monitor lost between two moments, in milliseconds.
    double lostMsBetween(double from, double to) const;
    // How long after the earliest possible moment the reads returned (median), in milliseconds.
    double readDelayMs() const { return m_readDelayMs; }
    // The index of the first sample of each silence kept for a time the source was away.
    std::vector<qint64> awayFrom() const;

private:
    pa_simple* connect(QString* error) const;
    void run();
    void reconnect();
    void fitClock();

    QString m_source;
    pa_simple* m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    // Deques: a vector doubling its tens of megabytes (at 2^25 samples, about 12 minutes in) held the
    // reading thread up long enough on a busy machine for the recording to lose sound there.
    std::deque<qint16> m_samples;
    std::deque<std::pair<qint64, double>> m_stamps;  // index of a block's last sample, when its read returned
    std::vector<double> m_offsets;                    // per block: seconds at index 0, losses before it counted
    std::vector<qint64> m_awayFrom;
    double m_readDelayMs = 0;
    double m_lastReadAt = 0;
};
