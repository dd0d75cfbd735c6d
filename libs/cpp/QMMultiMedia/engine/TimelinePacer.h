#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace QMMultiMedia {

// Keeps the timeline of a mixer that a sound device pulls in step with the wall clock. A sound
// server that stops asking for frames for a while (a busy machine, a starved thread, a device
// opened again) plays silence once its buffer runs out, and then the rest of the stream that much
// later, for good: every sound placed on the timeline after such a stall would be late by as much.
// The device can only have run dry when the time since its last read was longer than what it
// held then, its buffer; the pacer tells the mixer to skip that much silence. Reads that merely
// come unevenly never skip anything.
class TimelinePacer
{
public:
    // A device that ran dry for less than the tolerance is left alone.
    TimelinePacer(int sampleRate, int toleranceMs);

    // Forgets the last read: the next one starts afresh (a stream opened after a pause).
    void restart() { m_started = false; }
    // The device that reads from now on holds this many frames between a read and the ear.
    void setDeviceBuffer(qint64 frames) { m_bufferFrames = frames; }
    // Before a read now: how many frames to skip first (0 when in step).
    qint64 framesToSkip() { return framesToSkipAt(m_clock.nsecsElapsed()); }
    // The same at a given time of a monotonic clock, in nanoseconds.
    qint64 framesToSkipAt(qint64 nowNs);

private:
    QElapsedTimer m_clock;
    const int m_sampleRate;
    const double m_toleranceFrames;
    bool m_started = false;
    qint64 m_lastReadNs = 0;
    qint64 m_bufferFrames = 0;
    // The device that did the last read may have been closed since; its buffer is what played on.
    qint64 m_bufferFramesAtLastRead = 0;
};

}  // namespace QMMultiMedia
