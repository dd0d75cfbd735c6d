#pragma once

#include <QtGlobal>

#include <array>

namespace QMMusic {

// Where on the sound engine's timeline each tick of a metronome sounds: on a grid of the tick
// interval laid a short way ahead of the earliest frame a sound can still be heard on, so a tick
// whose timer fires a little late still sounds exactly one interval after the one before. A tick
// held back so long that its place on the grid is already mixed sounds at once; a tick whose place
// lies far ahead keeps it. Either way the grid stays for the ticks after it: only when two ticks in
// a row find it off is a new grid laid, or at once when the stream itself moved on so far that no
// tick could reach its place on the grid any more. How far ahead is judged against the frame heard, which
// keeps pace with time whether the stream runs or not, so a grid laid while the stream was still
// opening (and sounds had to wait for it) stays good once it runs. A new tempo, or sound coming
// back after a silence, lays a new grid too. A grid is laid ahead of the furthest the earliest frame
// has lately run ahead of the frame heard, not only of where it is now: it moves with every block
// the server takes, and it lies behind the frame heard while the stream stands still.
class TickGrid
{
public:
    // How far ahead of the earliest frame a new grid puts its tick: the longest a busy event loop
    // may hold a tick back without moving its sound.
    static constexpr int leadMs = 50;
    // A tick closer to the frames being mixed than this has missed its place on the grid.
    static constexpr int shortestLeadMs = 2;
    // A tick further ahead than the lead and this (and than half an interval, or sounding only
    // after the next tick's timer) finds the grid off.
    static constexpr int longestDelayMs = 40;
    // A grid laid anew because it was found off never puts its tick closer than this (or half an
    // interval) to the tick placed last while that one is still to sound: the two would start
    // together, twice as loud.
    static constexpr int shortestGapMs = 100;

    explicit TickGrid(int sampleRate) : m_sampleRate(sampleRate) {}

    // A new tempo: the ticks from now on lie on a new grid of this interval.
    void restart(int intervalMs);
    // The next tick that sounds lays a new grid, on the same tick count.
    void layAnew() { m_laid = false; }
    // The timer ticked: the tick due is the next one of the grid.
    void advance() { ++m_tick; }
    // The frame on which the tick due sounds: heardFrame is the frame heard now, earliestFrame
    // the earliest a sound asked for now can be heard on.
    qint64 frameOfTick(qint64 heardFrame, qint64 earliestFrame);
    // The same for a stream heard as it is mixed, nextFrame being the first frame not yet mixed.
    qint64 frameOfTick(qint64 nextFrame) { return frameOfTick(nextFrame, nextFrame); }

private:
    qint64 framesOf(qint64 milliseconds) const;
    qint64 placeTick(qint64 heardFrame, qint64 earliestFrame);
    bool liesFarAhead(qint64 onGrid, qint64 heardFrame) const;
    qint64 layGrid(qint64 heardFrame, qint64 earliestFrame, qint64 sinceOrigin);
    qint64 clearOfLastTick(qint64 frame, qint64 earliestFrame, qint64 heardFrame);
    void noteLead(qint64 heardFrame, qint64 earliestFrame);
    qint64 longestRecentLead() const;

    const int m_sampleRate;
    int m_intervalMs = 0;
    qint64 m_tick = 0;
    bool m_laid = false;
    qint64 m_originFrame = 0;  // the frame of tick 0 of the grid
    qint64 m_aheadOfHeard = 0;  // how far ahead of the frame heard the grid was laid
    qint64 m_offGridTick = -1;  // the last tick that found the grid off
    qint64 m_lastFrame = -1;    // the frame of the tick placed last
    // How far the earliest frame ran ahead of the frame heard at the last ticks that found the
    // stream moving; a stream standing still tells nothing of where it will run again.
    std::array<qint64, 8> m_recentLeads{};
    size_t m_leadsNoted = 0;
};

}  // namespace QMMusic
