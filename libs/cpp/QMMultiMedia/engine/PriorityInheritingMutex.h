#pragma once

#include <pthread.h>

namespace QMMultiMedia {

// A mutex whose holder runs at the priority of the highest thread waiting for it: a thread that
// feeds the sound server at real-time priority never waits behind an ordinary thread that took the
// lock and was then held up by busy programs. For std::lock_guard like std::mutex.
class PriorityInheritingMutex
{
public:
    PriorityInheritingMutex();
    ~PriorityInheritingMutex();
    PriorityInheritingMutex(const PriorityInheritingMutex&) = delete;
    PriorityInheritingMutex& operator=(const PriorityInheritingMutex&) = delete;

    void lock();
    void unlock();
    bool try_lock();

private:
    pthread_mutex_t m_mutex;
};

}  // namespace QMMultiMedia
