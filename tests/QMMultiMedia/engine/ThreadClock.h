#pragma once

// How the calling thread has spent its time so far, as the kernel counts it: running, and waiting
// for a processor while it could run. What a while of it spent on neither, the thread slept or was
// blocked (on a lock, a read, a wait for another thread). Reads the thread's own scheduler counters,
// opened by the first read; use one object per thread.
class ThreadClock
{
public:
    ThreadClock() = default;
    ~ThreadClock();
    ThreadClock(const ThreadClock&) = delete;
    ThreadClock& operator=(const ThreadClock&) = delete;

    struct Spent
    {
        double runningMs = 0;
        double waitingForProcessorMs = 0;
    };
    // Zero for both where the kernel does not count them.
    Spent spent();

private:
    int m_file = -1;
};
