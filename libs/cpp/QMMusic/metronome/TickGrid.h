#pragma once

#include <QtGlobal>

namespace QMMusic {

// Where on the sound engine's timeline each tick of a metronome sounds: on a grid of the tick
// interval laid a short way ahead of the frames being mixed, so a tick whose timer fires a little
// late still sounds exactly one interval after the one before. A tick held back so long that its
// place on the grid is already mixed sounds at once; a tick whose place lies far ahead (the stream
// stood still for a moment) keeps it. Either way the grid stays for the ticks after it: only
// when two ticks in a row find it off is a new grid laid. A new tempo, or sound coming back after
// a silence (the stream may have stood still meanwhile), lays a new grid too.
class TickGrid
{
public:
    // How far ahead of the first frame not yet mixed a new grid puts its tick: the longest a
    // busy event loop may hold a tick back without moving its sound. The sound follows the
    // eyes by this much more, well below what a listener notices.
    static constexpr int leadMs = 50;
    // A tick closer to the frames being mixed than this has missed its place on the grid.
    static constexpr int shortestLeadMs = 2;
    // A tick further ahead than the lead and this finds the grid off.
    static constexpr int longestDelayMs = 40;

    explicit TickGrid(int sampleRate) : m_sampleRate(sampleRate) {}

    // A new tempo: the ticks from now on lie on a new grid of this interval.
    void restart(int intervalMs);
    // The next tick that sounds lays a new grid, on the same tick count.
    void layAnew() { m_laid = false; }
    // The timer ticked: the tick due is the next one of the grid.
    void advance() { ++m_tick; }
    // The frame on which the tick due sounds, nextFrame being the first frame not yet mixed.
    qint64 frameOfTick(qint64 nextFrame);

private:
    qint64 framesOf(qint64 milliseconds) const;
    qint64 layGrid(qint64 nextFrame, qint64 sinceOrigin);

    const int m_sampleRate;
    int m_intervalMs = 0;
    qint64 m_tick = 0;
    bool m_laid = false;
    qint64 m_originFrame = 0;  // the frame of tick 0 of the grid
    qint64 m_offGridTick = -1;  // the last tick that found the grid off
};

}  // namespace QMMusic
