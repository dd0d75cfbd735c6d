#include <QMMultiMedia/engine/TimelinePacer.h>

#include <algorithm>
#include <cmath>

namespace QMMultiMedia {

namespace {
// Sound device clocks stray from the wall clock by well under a thousandth.
constexpr double followedDrift = 0.001;
constexpr double nanosecondsPerSecond = 1e9;
}  // namespace

TimelinePacer::TimelinePacer(int sampleRate, int toleranceMs)
    : m_sampleRate(sampleRate), m_toleranceFrames(double(sampleRate) * toleranceMs / 1000.0)
{
    m_clock.start();
}

double TimelinePacer::leadAfterRead(qint64 nowNs, qint64 nextFrame, qint64 count) const
{
    const double wallFrames = double(nowNs - m_startNs) * m_sampleRate / nanosecondsPerSecond;
    return double(nextFrame + count - m_startFrame - m_bufferFrames) - wallFrames;
}

qint64 TimelinePacer::framesToSkipAt(qint64 nowNs, qint64 nextFrame, qint64 count)
{
    if (!m_started) {
        m_started = true;
        m_startNs = nowNs;
        m_startFrame = nextFrame;
        m_lastReadNs = nowNs;
        m_bufferFramesAtLastRead = m_bufferFrames;
        m_usualLead = leadAfterRead(nowNs, nextFrame, count);
        return 0;
    }
    const double sinceLastRead = double(nowNs - m_lastReadNs) * m_sampleRate / nanosecondsPerSecond;
    // What the device held at its last read played on for that long; the rest of the wait was silence.
    const double dryFrames = sinceLastRead - double(m_bufferFramesAtLastRead);
    m_lastReadNs = nowNs;
    m_bufferFramesAtLastRead = m_bufferFrames;
    const double lead = leadAfterRead(nowNs, nextFrame, count);
    m_usualLead = std::max(lead, m_usualLead - followedDrift * sinceLastRead);
    const double behind = m_usualLead - lead;
    if (dryFrames <= m_toleranceFrames || behind <= m_toleranceFrames)
        return 0;
    return std::llround(behind);
}

}  // namespace QMMultiMedia
