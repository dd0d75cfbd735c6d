#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

struct pa_simple;

// Records a sound server's source (a sink's monitor) in a thread of its own and keeps, for every
// block read, when its last sample was captured on the steady clock, as the server reports its
// own latency. From those, each recorded sample gets its moment on the same clock as the calls
// that asked for the sounds.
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
    // How far single blocks stray from the fitted clock, in milliseconds (middle half).
    double clockSpreadMs() const { return m_clockSpreadMs; }

private:
    void run();
    void fitClock();

    pa_simple* m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<qint16> m_samples;
    std::vector<std::pair<qint64, double>> m_stamps;  // index after a block, capture time of its last sample
    double m_offset = 0;                               // seconds at index 0
    double m_secondsPerSample = 1.0 / rate;
    double m_clockSpreadMs = 0;
};
