#pragma once

#include <QObject>

#include <vector>

class QProcess;

// Keeps every processor this program may run on busy: one shell loop each, which ends by
// itself after the given time should nobody end it sooner. Ended by process id when destroyed.
class CpuLoad
{
public:
    explicit CpuLoad(int longestSeconds);
    ~CpuLoad();
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

    int processes() const { return int(m_loops.size()); }

    // Processors this process may run on.
    static int allowedProcessors();

private:
    std::vector<QProcess*> m_loops;
};
