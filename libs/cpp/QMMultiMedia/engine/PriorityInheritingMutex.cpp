/*
 * Wraps a pthread mutex set up with the priority inheritance protocol, which std::mutex offers no
 * way to ask for.
 */
#include <QMMultiMedia/engine/PriorityInheritingMutex.h>

namespace QMMultiMedia {

PriorityInheritingMutex::PriorityInheritingMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init(&m_mutex, &attributes);
    // The mutex keeps its settings once initialised, so the attributes can go.
    pthread_mutexattr_destroy(&attributes);
}

PriorityInheritingMutex::~PriorityInheritingMutex()
{
    pthread_mutex_destroy(&m_mutex);
}

void PriorityInheritingMutex::lock()
{
    pthread_mutex_lock(&m_mutex);
}

void PriorityInheritingMutex::unlock()
{
    pthread_mutex_unlock(&m_mutex);
}

bool PriorityInheritingMutex::try_lock()
{
    return pthread_mutex_trylock(&m_mutex) == 0;
}

}  // namespace QMMultiMedia
