#pragma once

#include "ThreadClock.h"

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// What the sound engine asks of the PulseAudio client library, noted on the steady clock
// (MonitorRecorder::now) for the benchmark. The engine's calls to a few of the library's functions are
// linked through the wrappers in PulseCallWatch.cpp (-Wl,--wrap, in the benchmark only), which note how
// long each thread waited for a threaded main loop's lock and then held it, when the stream was made,
// paused and resumed and a main loop stopped, when the server was asked where it reads, and every write
// with the server's latest timing answer; every wait for a mutex of the program's own is noted too.
//
// Each main loop the engine makes gets a heartbeat, a timer event every millisecond in libpulse's
// thread, and so does the thread that makes it (the engine's output thread): a gap between beats is a
// while that thread was held up, and the thread's scheduler counters tell how much of it the thread
// worked, waited for a processor (a busy machine) or was blocked (on a lock, a read, another thread). A
// thread of the watch's own on each processor the program may use, touching nothing of the engine,
// beats too: while one of them is held up as well, the machine held up the program (a virtual machine's
// processor may stand still for a while, which no counter of the program's shows).
// Nothing is noted before start() nor after stop().
class PulseCallWatch
{
public:
    // The program's event loop, the engine's output thread ("Sound output"), libpulse's main loop, the
    // watch's own, and any other.
    enum class Thread
    {
        Program,
        Output,
        Loop,
        Bystander,
        Other
    };
    enum class Call
    {
        Connect,
        Pause,
        Resume,
        StopLoop
    };

    struct Gap
    {
        Thread thread;
        double from;
        double ms;
        double workingMs;
        double waitingForProcessorMs;
        // Neither working nor waiting for a processor, beyond the millisecond between beats.
        double blockedMs() const;
    };
    // A heartbeat's last beat, in the thread it beats in.
    struct Beat
    {
        double last = -1;
        ThreadClock::Spent spent;
        ThreadClock clock;
    };
    struct LockUse
    {
        Thread thread;
        double lockedAt;
        double waitedMs;
        double heldMs;
    };
    struct MutexWait
    {
        Thread thread;
        double at;
        double ms;
    };
    struct CallMade
    {
        Call call;
        Thread thread;
        double at;
        double ms;
    };
    // A write of frames to the stream: from firstFrame on (in frames of the stream), in place of frames
    // the server holds or after them, with the latest timing answer: where the server read and how
    // long its sink held what it had read, when it answered.
    struct Write
    {
        double at;
        qint64 firstFrame;
        qint64 frames;
        bool replacing;
        qint64 readFrame;
        double sinkMs;
        double answeredAt;
    };

    static PulseCallWatch& instance();
    ~PulseCallWatch();

    // Forgets what was noted and notes from now on, heartbeat gaps longer than gapMs among them; the
    // program's own heartbeat is the caller's (a ThreadHeartbeat).
    void start(double gapMs);
    void stop();

    // A heartbeat beats in its thread: a gap since its last beat is noted.
    void beat(Thread thread, Beat& beat);
    void noteLockUse(const LockUse& use);
    void noteMutexWait(const MutexWait& wait);
    void noteCall(const CallMade& call);
    void noteTimingAsked(double at);
    void noteWrite(const Write& write);

    bool isWatching() const { return m_watching.load(); }
    bool isOwn(const void* mutex) const { return mutex == m_mutex.native_handle(); }
    double gapMs() const { return m_gapMs.load(); }
    std::vector<Gap> gaps() const;
    std::vector<LockUse> lockUses() const;
    std::vector<MutexWait> mutexWaits() const;
    std::vector<CallMade> calls() const;
    std::vector<double> timingAsks() const;
    std::vector<Write> writes() const;

    static const char* nameOf(Thread thread);
    // The kind of the calling thread.
    static Thread thisThread();

private:
    // A bystander's heartbeat on one processor.
    void beatOn(int processor);

    std::atomic<bool> m_watching{false};
    std::atomic<double> m_gapMs{3};
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_bystanders;
    std::vector<Gap> m_gaps;
    std::vector<LockUse> m_lockUses;
    std::vector<MutexWait> m_mutexWaits;
    std::vector<CallMade> m_calls;
    std::vector<double> m_timingAsks;
    std::vector<Write> m_writes;
};
