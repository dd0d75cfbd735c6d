#include <QMMusic/metronome/TickGrid.h>

#include <cmath>

namespace QMMusic {

void TickGrid::restart(int intervalMs)
{
    m_intervalMs = intervalMs;
    m_tick = 0;
    m_laid = false;
    m_offGridTick = -1;
}

qint64 TickGrid::framesOf(qint64 milliseconds) const
{
    return std::llround(double(milliseconds) * m_sampleRate / 1000.0);
}

qint64 TickGrid::layGrid(qint64 heardFrame, qint64 earliestFrame, qint64 sinceOrigin)
{
    m_laid = true;
    m_offGridTick = -1;
    const qint64 frame = earliestFrame + framesOf(leadMs);
    m_originFrame = frame - sinceOrigin;
    m_aheadOfHeard = frame - heardFrame;
    return frame;
}

qint64 TickGrid::frameOfTick(qint64 heardFrame, qint64 earliestFrame)
{
    // From the grid's origin each time, so rounding never adds up over a long run.
    const qint64 sinceOrigin = framesOf(m_tick * m_intervalMs);
    const qint64 onGrid = m_originFrame + sinceOrigin;
    const qint64 earliest = earliestFrame + framesOf(shortestLeadMs);
    if (!m_laid)
        return layGrid(heardFrame, earliestFrame, sinceOrigin);
    const bool missed = onGrid < earliest;
    const bool farAhead = onGrid > heardFrame + m_aheadOfHeard + framesOf(longestDelayMs);
    if (!missed && !farAhead) {
        m_offGridTick = -1;
        return onGrid;
    }
    // A stream that moved on ahead of the frame heard (it lengthened its buffer, or went on past
    // frames the server did not take) reaches no place of the grid any more, not even for a tick on
    // time: the ticks from this one on lie on a new grid rather than this one sound off both.
    const bool streamMovedOn = earliest > heardFrame + m_aheadOfHeard;
    if (m_offGridTick == m_tick - 1 || (missed && streamMovedOn))
        return layGrid(heardFrame, earliestFrame, sinceOrigin);
    m_offGridTick = m_tick;
    return missed ? earliest : onGrid;
}

}  // namespace QMMusic
