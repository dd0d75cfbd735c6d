/*
 * Keeps a list of one process's unpaused playback streams by talking to the PulseAudio client API
 * from a background thread. run() makes a fresh main loop for each connection, and the callbacks
 * that loop dispatches feed seen() and gone(), which record a change only when the list stops or
 * starts being empty. The mutex guards the three lists, since the getters are called from other
 * threads and hand out copies.
 */
#include "SinkInputWatcher.h"

#include "MonitorRecorder.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr int pollMicroseconds = 50000;

long processIdOf(const pa_sink_input_info* info)
{
    const char* value = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    return value ? std::atol(value) : -1;
}

}  // namespace

SinkInputWatcher::SinkInputWatcher(long processId) : m_processId(processId)
{
}

SinkInputWatcher::~SinkInputWatcher()
{
    stop();
}

void SinkInputWatcher::start()
{
    // Cleared here so that a stopped watcher can be started again. No thread may be running at
    // this point: assigning over a joinable std::thread terminates the program.
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void SinkInputWatcher::stop()
{
    // Makes a second stop, or the destructor after a stop, do nothing.
    if (!m_thread.joinable())
        return;
    // The thread polls for at most 50 ms at a time, so the join waits about that long for it to
    // notice the flag.
    m_stopping = true;
    m_thread.join();
}

int SinkInputWatcher::openStreams() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_open.size());
}

std::vector<SinkInputWatcher::Change> SinkInputWatcher::changes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_changes;
}

std::vector<unsigned> SinkInputWatcher::streamsSeen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

void SinkInputWatcher::run()
{
    while (!m_stopping) {
        pa_mainloop* loop = pa_mainloop_new();
        const bool connected = watchUntilDisconnected(loop);
        pa_mainloop_free(loop);
        {
            // Streams do not outlive their server.
            std::lock_guard<std::mutex> lock(m_mutex);
            // This is reached after stop() too, so streams still playing then are recorded as
            // closed, and openStreams() reads 0 until the next start.
            if (!m_open.empty())
                m_changes.push_back({MonitorRecorder::now(), false});
            m_open.clear();
        }
        // Without a pause, a server that is away would be retried in a busy loop.
        if (!connected)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Lists the streams there are, then follows the server's news of them.
bool SinkInputWatcher::watchUntilDisconnected(pa_mainloop* loop)
{
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Strumbrella audio benchmark watcher");
    bool connected = false;
    bool subscribed = false;
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        while (!m_stopping) {
            pa_mainloop_prepare(loop, pollMicroseconds);
            pa_mainloop_poll(loop);
            pa_mainloop_dispatch(loop);
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                break;
            // Requests are valid only once the context is ready, and they are made once per
            // connection.
            if (state != PA_CONTEXT_READY || subscribed)
                continue;
            connected = subscribed = true;
            pa_context_set_subscribe_callback(
                context,
                [](pa_context* c, pa_subscription_event_type_t type, uint32_t index, void* self) {
                    onEvent(c, int(type), index, self);
                },
                this);
            // Subscribing comes before listing, so a stream that appears between the two is not
            // missed. One reported by both is harmless, as seen() ignores an index it already
            // holds.
            pa_operation_unref(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
            pa_operation_unref(pa_context_get_sink_input_info_list(
                context,
                [](pa_context*, const pa_sink_input_info* info, int last, void* self) {
                    // A list ends with a call whose last is positive, and an error arrives as a
                    // negative one; neither carries a stream.
                    if (last == 0 && info)
                        static_cast<SinkInputWatcher*>(self)->seen(info->index, processIdOf(info), info->corked != 0);
                },
                this));
        }
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    return connected;
}

void SinkInputWatcher::onEvent(pa_context* context, int type, unsigned index, void* self)
{
    auto* watcher = static_cast<SinkInputWatcher*>(self);
    const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
        // A removal tells only the index, whichever process owned the stream; gone() ignores
        // indexes it does not hold.
        watcher->gone(index);
    } else {
        // A new stream, or one that was paused or resumed.
        pa_operation_unref(pa_context_get_sink_input_info(
            context, index,
            [](pa_context*, const pa_sink_input_info* info, int last, void* watcherPointer) {
                if (last == 0 && info)
                    static_cast<SinkInputWatcher*>(watcherPointer)->seen(info->index, processIdOf(info), info->corked != 0);
            },
            watcher));
    }
}

void SinkInputWatcher::seen(unsigned index, long processId, bool paused)
{
    if (processId != m_processId)
        return;
    {
        // The lock is dropped at the end of this block because gone() takes the same mutex, which
        // is not recursive.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (std::find(m_seen.begin(), m_seen.end(), index) == m_seen.end())
            m_seen.push_back(index);
    }
    if (paused) {
        gone(index);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_open.begin(), m_open.end(), index) != m_open.end())
        return;
    // Only the first of several overlapping streams marks a start: with streams 7 and 8 opening in
    // turn, 7 adds a change and 8 does not.
    if (m_open.empty())
        m_changes.push_back({MonitorRecorder::now(), true});
    m_open.push_back(index);
}

void SinkInputWatcher::gone(unsigned index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = std::find(m_open.begin(), m_open.end(), index);
    if (found == m_open.end())
        return;
    m_open.erase(found);
    if (m_open.empty())
        m_changes.push_back({MonitorRecorder::now(), false});
}
