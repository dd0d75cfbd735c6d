/*
 * Occupies processors with bash loops started in the constructor and killed in the destructor. A
 * loop that fails to start is dropped, so processes() can be lower than allowedProcessors().
 */
#include "CpuLoad.h"

#include <QProcess>

#include <sched.h>

CpuLoad::CpuLoad(int longestSeconds)
{
    for (int i = 0; i < allowedProcessors(); ++i) {
        auto* loop = new QProcess;
        // Shell built-ins only: one process per loop, so its id ends it all.
        loop->start(QStringLiteral("bash"),
                    {QStringLiteral("-c"), QStringLiteral("while ((SECONDS < %1)); do :; done").arg(longestSeconds)});
        if (loop->waitForStarted())
            m_loops.push_back(loop);
        else
            delete loop;
    }
}

CpuLoad::~CpuLoad()
{
    for (QProcess* loop : m_loops) {
        loop->kill();
        loop->waitForFinished(2000);
        delete loop;
    }
}

int CpuLoad::allowedProcessors()
{
    // Counts the affinity mask, not the machine's processors: a process pinned to two of eight
    // gets 2.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    return CPU_COUNT(&set);
}
