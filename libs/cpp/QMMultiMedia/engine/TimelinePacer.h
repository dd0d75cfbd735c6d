#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace QMMultiMedia {

// Keeps the timeline of a mixer that a sound device pulls in step with the wall clock. A sound
// server that stops asking for frames for a while (a busy machine, a starved thread) plays the
// rest of the stream that much later, for good: every sound placed on the timeline after such a
// stall would be late by its length. The device can only have run dry when the time since its last
// read was longer than its buffer; then the pacer compares how far the timeline runs ahead of the
// wall clock with how far it usually does, and tells how many frames to skip to be back in step.
// Reads that merely come unevenly never skip anything, however uneven. A device opened again
// with a longer buffer holds its sounds back by that much more, so the buffer's length counts.
class TimelinePacer
{
public:
    // A stall shorter than the tolerance is left alone.
    TimelinePacer(int sampleRate, int toleranceMs);

    // Forgets what it saw: the next read starts a new comparison (a stream opened after a pause).
    void restart() { m_started = false; }
    // The device that reads from now on holds this many frames between a read and the ear.
    void setDeviceBuffer(qint64 frames) { m_bufferFrames = frames; }
    // Before a read of count frames now, the timeline's next frame being nextFrame: how many
    // frames to skip first (0 when in step).
    qint64 framesToSkip(qint64 nextFrame, qint64 count) { return framesToSkipAt(m_clock.nsecsElapsed(), nextFrame, count); }
    // The same at a given time of a monotonic clock, in nanoseconds.
    qint64 framesToSkipAt(qint64 nowNs, qint64 nextFrame, qint64 count);

private:
    // How far the frames read run ahead of the wall clock once the read is done, beyond what the
    // device's buffer holds back.
    double leadAfterRead(qint64 nowNs, qint64 nextFrame, qint64 count) const;

    QElapsedTimer m_clock;
    const int m_sampleRate;
    const double m_toleranceFrames;
    bool m_started = false;
    qint64 m_startNs = 0;
    qint64 m_startFrame = 0;
    qint64 m_lastReadNs = 0;
    qint64 m_bufferFrames = 0;
    qint64 m_bufferFramesAtLastRead = 0;
    // The largest lead seen, let down slowly so a slower device clock is followed.
    double m_usualLead = 0;
};

}  // namespace QMMultiMedia
