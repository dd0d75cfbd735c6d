#pragma once

#include <QMMultiMedia/engine/PriorityInheritingMutex.h>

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
    // How fast a running position gives way to what the device says, in millionths of the time
    // passed: far more than a sound card's clock strays from the system's, far less than a
    // server's estimate of its delay wanders between its timing reports.
    static constexpr int slewPpm = 2000;

    explicit PlayPosition(int sampleRate) : m_sampleRate(sampleRate) {}

    // The frame heard at the moment (in nanoseconds of the monotonic clock).
    void set(qint64 frame, qint64 atNs);
    // The same, unless a position was given before: where the timeline stands when first used.
    void setFirst(qint64 frame, qint64 atNs);
    // What the device says is heard at the moment: the position moves towards it no faster than
    // slewPpm allows, so a wandering estimate leaves the timeline's pace alone while a clock that
    // strays is followed.
    void follow(qint64 frame, qint64 atNs);
    qint64 frameAt(qint64 nowNs) const;

private:
    double frameAtLocked(qint64 nowNs) const;

    const int m_sampleRate;
    mutable PriorityInheritingMutex m_mutex;
    double m_frame = 0;
    qint64 m_atNs = 0;
    bool m_known = false;
};

}  // namespace QMMultiMedia
