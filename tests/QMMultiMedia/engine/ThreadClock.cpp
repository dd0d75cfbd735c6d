/*
 * Reads the scheduler counters through one descriptor that stays open between calls.
 */
#include "ThreadClock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

ThreadClock::~ThreadClock()
{
    if (m_file >= 0)
        close(m_file);
}

ThreadClock::Spent ThreadClock::spent()
{
    // The path resolves when opened, so the descriptor stays with the first calling thread.
    if (m_file < 0)
        m_file = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    char text[96] = {};
    const ssize_t length = m_file >= 0 ? pread(m_file, text, sizeof text - 1, 0) : -1;
    unsigned long long running = 0, waiting = 0;
    if (length <= 0 || std::sscanf(text, "%llu %llu", &running, &waiting) != 2)
        return {};
    // Nanoseconds to milliseconds: 2500000 becomes 2.5.
    return {double(running) / 1e6, double(waiting) / 1e6};
}
