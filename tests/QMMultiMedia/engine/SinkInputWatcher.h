#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

struct pa_context;
struct pa_mainloop;

// Watches a sound server for the playback streams of one process, in a thread of its own, and keeps
// when the process began and stopped playing (its first stream opened or resumed, its last one
// closed or paused) on the steady clock (MonitorRecorder::now), a few milliseconds after the
// server told. Follows the server when it is stopped and started again.
class SinkInputWatcher
{
public:
    struct Change
    {
        double at;
        bool opened;
    };

    explicit SinkInputWatcher(long processId);
    ~SinkInputWatcher();
    SinkInputWatcher(const SinkInputWatcher&) = delete;
    SinkInputWatcher& operator=(const SinkInputWatcher&) = delete;

    void start();
    void stop();

    // Streams of the process playing now.
    int openStreams() const;
    std::vector<Change> changes() const;
    // Every stream of the process seen so far, playing or paused, in the order they came.
    std::vector<unsigned> streamsSeen() const;

private:
    void run();
    bool watchUntilDisconnected(pa_mainloop* loop);
    void seen(unsigned index, long processId, bool paused);
    void gone(unsigned index);
    static void onEvent(pa_context* context, int type, unsigned index, void* self);

    const long m_processId;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<unsigned> m_open;
    std::vector<unsigned> m_seen;
    std::vector<Change> m_changes;
};
