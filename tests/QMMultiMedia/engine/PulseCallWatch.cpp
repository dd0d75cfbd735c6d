/*
 * Times a handful of libpulse and pthread calls by standing in front of them, and measures how
 * late heartbeats come in the threads that make and run main loops. A wrapper takes the time,
 * calls the library's function and hands a record to the one shared watch, which appends it to a
 * vector under its mutex; the getters hand out copies. Which thread a record belongs to comes from
 * thread-local flags, set when a thread makes a main loop or runs a loop's beat. start() must come
 * before a main loop is made for that loop to get a heartbeat.
 */
#include "PulseCallWatch.h"

#include "MonitorRecorder.h"
#include "ThreadHeartbeat.h"

#include <QThread>

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>

namespace {

using Thread = PulseCallWatch::Thread;

// One millisecond, the interval that Gap::blockedMs() takes off a gap; the two must change
// together.
constexpr pa_usec_t loopBeatUs = 1000;
// Shorter waits for a mutex are not noted.
constexpr double shortestMutexWaitMs = 0.2;

// Set by start() to its caller, so start() has to be called from the program's event loop thread.
// Until then it equals no running thread's id.
std::thread::id programThread;
// The thread that makes a main loop is the engine's output thread; the one its heartbeat beats in is
// libpulse's.
thread_local bool isOutputThread = false;
thread_local bool isLoopThread = false;
thread_local ThreadHeartbeat* outputHeartbeat = nullptr;
// The main loop's lock is recursive, so this counts nested locks of the calling thread and the
// outermost pair alone is timed. lockedAt and lockWaitedMs carry that lock's times over to its
// unlock.
thread_local int lockDepth = 0;
thread_local double lockedAt = 0;
thread_local double lockWaitedMs = 0;

double now()
{
    return MonitorRecorder::now();
}

// The steady-clock moment of a server's answer, which it tells by the wall clock.
double steadyOf(const struct timeval& wallClock)
{
    // The answer's age by the wall clock is taken off the steady clock: answered at 1000.2, wall
    // clock now 1000.5, steady clock now 50.0 gives 49.7.
    const double wallNow = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return now() - (wallNow - (double(wallClock.tv_sec) + double(wallClock.tv_usec) / 1e6));
}

// A libpulse time event fires once, so it is armed anew after a beat. The next beat is counted
// from now rather than from when this one was due, so a long hold-up shows as one gap and not as a
// burst of beats catching up.
void nextBeat(pa_mainloop_api* api, pa_time_event* event)
{
    timeval when;
    pa_gettimeofday(&when);
    pa_timeval_add(&when, loopBeatUs);
    api->time_restart(event, &when);
}

// The first beat comes once the loop runs.
void onLoopBeat(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* data)
{
    // This callback runs in libpulse's own thread, which is the one place where that thread can be
    // marked.
    isLoopThread = true;
    PulseCallWatch::instance().beat(Thread::Loop, *static_cast<PulseCallWatch::Beat*>(data));
    nextBeat(api, event);
}

// The time event owns its Beat; libpulse calls this when it destroys the event.
void freeLoopBeat(pa_mainloop_api*, pa_time_event*, void* data)
{
    delete static_cast<PulseCallWatch::Beat*>(data);
}

// Made before the loop runs, so nothing else touches it yet.
void giveHeartbeat(pa_threaded_mainloop* loop)
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
    timeval when;
    pa_gettimeofday(&when);
    pa_timeval_add(&when, loopBeatUs);
    pa_time_event* event = api->time_new(api, &when, &onLoopBeat, new PulseCallWatch::Beat);
    api->time_set_destroy(event, &freeLoopBeat);
}

void giveOutputThreadHeartbeat()
{
    QThread* thread = QThread::currentThread();
    // One heartbeat serves the thread, however many main loops it makes.
    if (outputHeartbeat || !thread)
        return;
    outputHeartbeat = new ThreadHeartbeat(Thread::Output);
    QObject::connect(thread, &QThread::finished, outputHeartbeat, &QObject::deleteLater);
}

// Call this straight after the library's function: the duration ends here, so anything done in
// between would count. A from of 10.000 and a now of 10.004 are noted as 4 ms.
void noteCall(PulseCallWatch::Call call, double from)
{
    PulseCallWatch& watch = PulseCallWatch::instance();
    if (watch.isWatching())
        watch.noteCall({call, PulseCallWatch::thisThread(), from, (now() - from) * 1000});
}

}  // namespace

// The wrappers the linker puts in place of the library's functions for the calls of the program's
// own code (the engine's among them).
extern "C" {

// With the linker's wrap option, a __real_ name leads to the library's function and a call of the
// plain name to the __wrap_ one. Names with C linkage carry no types, so a signature here that
// differs from the library's would link without complaint.
pa_threaded_mainloop* __real_pa_threaded_mainloop_new(void);
void __real_pa_threaded_mainloop_lock(pa_threaded_mainloop* loop);
void __real_pa_threaded_mainloop_unlock(pa_threaded_mainloop* loop);
void __real_pa_threaded_mainloop_stop(pa_threaded_mainloop* loop);
int __real_pa_context_connect(pa_context* context, const char* server, pa_context_flags_t flags,
                              const pa_spawn_api* api);
pa_operation* __real_pa_stream_cork(pa_stream* stream, int pause, pa_stream_success_cb_t callback, void* data);
pa_operation* __real_pa_stream_update_timing_info(pa_stream* stream, pa_stream_success_cb_t callback, void* data);
int __real_pa_stream_write(pa_stream* stream, const void* data, size_t bytes, pa_free_cb_t free, int64_t offset,
                           pa_seek_mode_t seek);
int __real_pthread_mutex_lock(pthread_mutex_t* mutex);

pa_threaded_mainloop* __wrap_pa_threaded_mainloop_new(void)
{
    pa_threaded_mainloop* loop = __real_pa_threaded_mainloop_new();
    // Marked even while nothing is watched, so that a later start() still tells this thread from
    // the others.
    isOutputThread = true;
    if (loop && PulseCallWatch::instance().isWatching()) {
        giveOutputThreadHeartbeat();
        giveHeartbeat(loop);
    }
    return loop;
}

void __wrap_pa_threaded_mainloop_lock(pa_threaded_mainloop* loop)
{
    const double before = now();
    __real_pa_threaded_mainloop_lock(loop);
    // Done after the lock is taken, and whether or not the watch is on, so that the depth stays
    // balanced and an unlock after start() finds the time of a lock taken before it.
    if (lockDepth++ == 0) {
        lockedAt = now();
        lockWaitedMs = (lockedAt - before) * 1000;
    }
}

void __wrap_pa_threaded_mainloop_unlock(pa_threaded_mainloop* loop)
{
    PulseCallWatch& watch = PulseCallWatch::instance();
    // The held time is worked out before the lock is let go, for the outermost unlock alone.
    if (--lockDepth == 0 && watch.isWatching())
        watch.noteLockUse({PulseCallWatch::thisThread(), lockedAt, lockWaitedMs, (now() - lockedAt) * 1000});
    __real_pa_threaded_mainloop_unlock(loop);
}

void __wrap_pa_threaded_mainloop_stop(pa_threaded_mainloop* loop)
{
    const double from = now();
    __real_pa_threaded_mainloop_stop(loop);
    noteCall(PulseCallWatch::Call::StopLoop, from);
}

int __wrap_pa_context_connect(pa_context* context, const char* server, pa_context_flags_t flags,
                              const pa_spawn_api* api)
{
    const double from = now();
    // Connecting goes on after this returns, so the time noted is that of the call, not of
    // reaching the server.
    const int result = __real_pa_context_connect(context, server, flags, api);
    // The benchmark's own watcher of the server's streams connects from a thread of its own.
    if (PulseCallWatch::thisThread() != Thread::Other)
        noteCall(PulseCallWatch::Call::Connect, from);
    return result;
}

pa_operation* __wrap_pa_stream_cork(pa_stream* stream, int pause, pa_stream_success_cb_t callback, void* data)
{
    const double from = now();
    pa_operation* operation = __real_pa_stream_cork(stream, pause, callback, data);
    noteCall(pause ? PulseCallWatch::Call::Pause : PulseCallWatch::Call::Resume, from);
    return operation;
}

pa_operation* __wrap_pa_stream_update_timing_info(pa_stream* stream, pa_stream_success_cb_t callback, void* data)
{
    PulseCallWatch& watch = PulseCallWatch::instance();
    // Asked for from the output thread: for sounds just handed over, not by the clock that asks all along.
    if (watch.isWatching() && isOutputThread)
        watch.noteTimingAsked(now());
    return __real_pa_stream_update_timing_info(stream, callback, data);
}

int __wrap_pa_stream_write(pa_stream* stream, const void* data, size_t bytes, pa_free_cb_t free, int64_t offset,
                           pa_seek_mode_t seek)
{
    PulseCallWatch& watch = PulseCallWatch::instance();
    // Read before the write is passed on, since the write moves the write index. There is no
    // timing info until the server has first answered, and such writes go unnoted.
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    const pa_sample_spec* spec = pa_stream_get_sample_spec(stream);
    if (watch.isWatching() && timing && spec && seek == PA_SEEK_RELATIVE && !timing->write_index_corrupt) {
        // The indexes and the offset are in bytes. With 4 bytes a frame, a write index of 40000,
        // an offset of -8000 and 12000 bytes become first frame 8000, 3000 frames, replacing. A
        // read index that is not known is noted as -1.
        const auto frameBytes = qint64(pa_frame_size(spec));
        const bool readKnown = !timing->read_index_corrupt;
        watch.noteWrite({now(), (timing->write_index + offset) / frameBytes, qint64(bytes) / frameBytes, offset < 0,
                         readKnown ? timing->read_index / frameBytes : -1, double(timing->sink_usec) / 1000,
                         steadyOf(timing->timestamp)});
    }
    return __real_pa_stream_write(stream, data, bytes, free, offset, seek);
}

// The mutexes of the program's own code (std::mutex locks through this).
int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex)
{
    PulseCallWatch& watch = PulseCallWatch::instance();
    // The watch's own mutex must pass straight through: noting a wait for it would lock it again
    // in the thread that already holds it, and hang.
    if (!watch.isWatching() || watch.isOwn(mutex))
        return __real_pthread_mutex_lock(mutex);
    const double before = now();
    const int result = __real_pthread_mutex_lock(mutex);
    const double ms = (now() - before) * 1000;
    const Thread thread = PulseCallWatch::thisThread();
    if (ms > shortestMutexWaitMs && thread != Thread::Other && thread != Thread::Bystander)
        watch.noteMutexWait({thread, before, ms});
    return result;
}

}  // extern "C"

PulseCallWatch& PulseCallWatch::instance()
{
    static PulseCallWatch watch;
    return watch;
}

// Destroying a std::thread that was not joined ends the program, so the bystanders are joined
// first.
PulseCallWatch::~PulseCallWatch()
{
    stop();
}

// The order decides when two marks fit: the program's thread stays Program even if it made a main
// loop itself. Bystanders come out as Other here; beatOn() names them itself.
Thread PulseCallWatch::thisThread()
{
    if (std::this_thread::get_id() == programThread)
        return Thread::Program;
    if (isOutputThread)
        return Thread::Output;
    return isLoopThread ? Thread::Loop : Thread::Other;
}

void PulseCallWatch::start(double gapMs)
{
    // Ends the bystanders of an earlier run, so that a second start() does not add to them.
    stop();
    programThread = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_gaps.clear();
        m_lockUses.clear();
        m_mutexWaits.clear();
        m_calls.clear();
        m_timingAsks.clear();
        m_writes.clear();
    }
    m_gapMs = gapMs;
    // Set after the threshold, so beats noted from here on use the new one, and before the
    // bystanders start, whose loops end as soon as it is false.
    m_watching = true;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // With processors 0 and 2 allowed, two bystanders are started, one for each.
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &allowed))
            m_bystanders.emplace_back([this, processor] { beatOn(processor); });
    }
}

void PulseCallWatch::stop()
{
    // Cleared before joining, or the bystanders would beat on and join() would not return. What
    // was noted stays readable until the next start().
    m_watching = false;
    for (std::thread& bystander : m_bystanders)
        bystander.join();
    m_bystanders.clear();
}

void PulseCallWatch::beatOn(int processor)
{
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    // Pinned, so that a late beat speaks for this processor and the scheduler cannot move the
    // thread to a free one.
    pthread_setaffinity_np(pthread_self(), sizeof only, &only);
    Beat bystander;
    while (m_watching) {
        beat(Thread::Bystander, bystander);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PulseCallWatch::beat(Thread thread, Beat& beat)
{
    const double at = now();
    const ThreadClock::Spent spent = beat.clock.spent();
    const double ms = (at - beat.last) * 1000;
    // A negative last marks the first beat, which has nothing to be measured from. With a
    // threshold of 3 ms, beats at 10.000 and 10.008 are noted as a gap of 8 ms.
    if (beat.last >= 0 && m_watching && ms > m_gapMs) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_gaps.push_back({thread, beat.last, ms, spent.runningMs - beat.spent.runningMs,
                          spent.waitingForProcessorMs - beat.spent.waitingForProcessorMs});
    }
    // Kept even when no gap was noted, so that the next beat's time and counters are compared with
    // this beat's.
    beat.last = at;
    beat.spent = spent;
}

double PulseCallWatch::Gap::blockedMs() const
{
    // A gap of 8 ms with 2 worked and 1 waiting for a processor leaves 8 - 1 - 2 - 1 = 4 ms
    // blocked. One of 3.5 ms with 3 worked would give -0.5 and counts as 0.
    return std::max(0.0, ms - 1 - workingMs - waitingForProcessorMs);
}

void PulseCallWatch::noteLockUse(const LockUse& use)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lockUses.push_back(use);
}

void PulseCallWatch::noteMutexWait(const MutexWait& wait)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mutexWaits.push_back(wait);
}

void PulseCallWatch::noteCall(const CallMade& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
}

void PulseCallWatch::noteTimingAsked(double at)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timingAsks.push_back(at);
}

void PulseCallWatch::noteWrite(const Write& write)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writes.push_back(write);
}

// Returns a copy made under the mutex, as the getters below do, so the caller can go through it
// while other threads go on noting.
std::vector<PulseCallWatch::Gap> PulseCallWatch::gaps() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gaps;
}

std::vector<PulseCallWatch::LockUse> PulseCallWatch::lockUses() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lockUses;
}

std::vector<PulseCallWatch::MutexWait> PulseCallWatch::mutexWaits() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mutexWaits;
}

std::vector<PulseCallWatch::CallMade> PulseCallWatch::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<double> PulseCallWatch::timingAsks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timingAsks;
}

std::vector<PulseCallWatch::Write> PulseCallWatch::writes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writes;
}

const char* PulseCallWatch::nameOf(Thread thread)
{
    // Without a default case, a compiler can warn when a new kind of thread has no name here.
    switch (thread) {
        case Thread::Program:
            return "event loop";
        case Thread::Output:
            return "Sound output";
        case Thread::Loop:
            return "libpulse loop";
        case Thread::Bystander:
            return "bystander";
        case Thread::Other:
            break;
    }
    return "other";
}
