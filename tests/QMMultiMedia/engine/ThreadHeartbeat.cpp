/*
 * Reports each tick of a precise 1 ms timer to the shared PulseCallWatch.
 */
#include "ThreadHeartbeat.h"

ThreadHeartbeat::ThreadHeartbeat(PulseCallWatch::Thread thread) : m_thread(thread), m_timer(this)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { PulseCallWatch::instance().beat(m_thread, m_beat); });
    m_timer.start(1);
}
