/*
 * Ends a process with terminate(), then with kill(), waiting up to two seconds after each.
 */
#include "ChildProcess.h"

#include <sys/prctl.h>

#include <csignal>

namespace {
constexpr int endPatienceMs = 2000;
}

ChildProcess::~ChildProcess()
{
    end();
}

void ChildProcess::end()
{
    if (state() == NotRunning)
        return;
    terminate();
    if (waitForFinished(endPatienceMs))
        return;
    kill();
    waitForFinished(endPatienceMs);
}

void ChildProcess::setupChildProcess()
{
    // Runs in the child before its program starts; the kernel then sends the signal even if the
    // parent crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}
