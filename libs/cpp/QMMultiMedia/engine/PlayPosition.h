#pragma once

#include <QtGlobal>

#include <mutex>

namespace QMMultiMedia {

// Which frame of the output timeline is heard at a given moment of the monotonic clock: the
// frame heard at the last moment the sound device told us, moved on at the stream's rate since.
// While no device plays, it goes on at that rate, so the timeline keeps pace with time whether
// the stream is open or not. Read and moved from any thread.
class PlayPosition
{
public:
    explicit PlayPosition(int sampleRate) : m_sampleRate(sampleRate) {}

    // The frame heard at the moment (in nanoseconds of the monotonic clock).
    void set(qint64 frame, qint64 atNs);
    // The same, unless a position was given before: where the timeline stands when first used.
    void setFirst(qint64 frame, qint64 atNs);
    qint64 frameAt(qint64 nowNs) const;

private:
    const int m_sampleRate;
    mutable std::mutex m_mutex;
    qint64 m_frame = 0;
    qint64 m_atNs = 0;
    bool m_known = false;
};

}  // namespace QMMultiMedia
