#pragma once

#include "PulseCallWatch.h"

#include <QObject>
#include <QTimer>

// A timer every millisecond in the thread the object lives in, whose gaps the watch notes.
class ThreadHeartbeat : public QObject
{
public:
    explicit ThreadHeartbeat(PulseCallWatch::Thread thread);

private:
    const PulseCallWatch::Thread m_thread;
    QTimer m_timer;
    PulseCallWatch::Beat m_beat;
};
