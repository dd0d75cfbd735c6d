#include <QMMusic/metronome/TickGrid.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
    // Never closer to the frame heard than the stream has lately run ahead of it: a grid laid on a
    // moment its lead was short, or while it stood still behind the frame heard, would be missed
    // by ticks on time once it runs as before, and laid anew a beat too long.
    const qint64 frame = std::max(earliestFrame, heardFrame + longestRecentLead()) + framesOf(leadMs);
    m_originFrame = frame - sinceOrigin;
    m_aheadOfHeard = frame - heardFrame;
    return frame;
}

qint64 TickGrid::clearOfLastTick(qint64 frame, qint64 earliestFrame, qint64 heardFrame)
{
    // The grid was found off and laid anew: the tick placed on the old one last may still be to
    // sound just about where the new one would (the frame heard stepped back by about an interval
    // after the server restarted). The new grid then starts a little after it.
    const qint64 gap = framesOf(std::min(shortestGapMs, m_intervalMs / 2));
    if (m_lastFrame < earliestFrame || std::abs(frame - m_lastFrame) >= gap)
        return frame;
    const qint64 shift = m_lastFrame + gap - frame;
    m_originFrame += shift;
    m_aheadOfHeard = m_lastFrame + gap - heardFrame;
    return frame + shift;
}

void TickGrid::noteLead(qint64 heardFrame, qint64 earliestFrame)
{
    if (earliestFrame < heardFrame)
        return;
    m_recentLeads[m_leadsNoted % m_recentLeads.size()] = earliestFrame - heardFrame;
    ++m_leadsNoted;
}

qint64 TickGrid::longestRecentLead() const
{
    return *std::max_element(m_recentLeads.begin(), m_recentLeads.end());
}

bool TickGrid::liesFarAhead(qint64 onGrid, qint64 heardFrame) const
{
    // A grid laid by a tick whose timer fired late lies further ahead for the ticks on time after
    // it. Laying it again nearer would sound one tick early, a hurried beat anyone hears; the grid
    // stays while that costs no more than half an interval and the tick still sounds before the
    // next one's timer fires, so its picture can wait for it.
    const qint64 ahead = onGrid - heardFrame;
    const qint64 beyondLead = ahead - m_aheadOfHeard;
    if (beyondLead <= framesOf(longestDelayMs))
        return false;
    return beyondLead > framesOf(m_intervalMs / 2) || ahead >= framesOf(m_intervalMs);
}

qint64 TickGrid::frameOfTick(qint64 heardFrame, qint64 earliestFrame)
{
    noteLead(heardFrame, earliestFrame);
    m_lastFrame = placeTick(heardFrame, earliestFrame);
    return m_lastFrame;
}

qint64 TickGrid::placeTick(qint64 heardFrame, qint64 earliestFrame)
{
    // From the grid's origin each time, so rounding never adds up over a long run.
    const qint64 sinceOrigin = framesOf(m_tick * m_intervalMs);
    const qint64 onGrid = m_originFrame + sinceOrigin;
    const qint64 earliest = earliestFrame + framesOf(shortestLeadMs);
    if (!m_laid)
        return layGrid(heardFrame, earliestFrame, sinceOrigin);
    const bool missed = onGrid < earliest;
    const bool farAhead = liesFarAhead(onGrid, heardFrame);
    if (!missed && !farAhead) {
        m_offGridTick = -1;
        return onGrid;
    }
    // A stream that moved on ahead of the frame heard (it lengthened its buffer, or went on past
    // frames the server did not take) reaches no place of the grid any more, not even for a tick on
    // time: the ticks from this one on lie on a new grid rather than this one sound off both.
    const bool streamMovedOn = earliest > heardFrame + m_aheadOfHeard;
    if (m_offGridTick == m_tick - 1 || (missed && streamMovedOn))
        return clearOfLastTick(layGrid(heardFrame, earliestFrame, sinceOrigin), earliestFrame, heardFrame);
    m_offGridTick = m_tick;
    return missed ? earliest : onGrid;
}

}  // namespace QMMusic
