#include <QMMultiMedia/engine/TimelinePacer.h>

#include <cmath>

namespace QMMultiMedia {

TimelinePacer::TimelinePacer(int sampleRate, int toleranceMs)
    : m_sampleRate(sampleRate), m_toleranceFrames(double(sampleRate) * toleranceMs / 1000.0)
{
    m_clock.start();
}

qint64 TimelinePacer::framesToSkipAt(qint64 nowNs)
{
    const double sinceLastRead = double(nowNs - m_lastReadNs) * m_sampleRate / 1e9;
    const bool judged = m_started;
    const double bufferAtLastRead = double(m_bufferFramesAtLastRead);
    m_started = true;
    m_lastReadNs = nowNs;
    m_bufferFramesAtLastRead = m_bufferFrames;
    // What the device held at its last read played on; the rest of the wait was silence.
    const double dryFrames = sinceLastRead - bufferAtLastRead;
    return (judged && dryFrames > m_toleranceFrames) ? std::llround(dryFrames) : 0;
}

}  // namespace QMMultiMedia
