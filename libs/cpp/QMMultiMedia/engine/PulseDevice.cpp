#include <QMMultiMedia/engine/PulseDevice.h>

#include <QMMultiMedia/engine/GraphPeriod.h>
#include <QMMultiMedia/engine/RealtimeScheduling.h>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>

namespace QMMultiMedia {

namespace {

constexpr int channels = 2;
constexpr int frameBytes = channels * int(sizeof(float));
// The first is short enough for a chord to be heard soon. The longer ones are for a machine too busy
// to refill it in time.
constexpr int bufferLengthsMs[] = {35, 45, 60, 80, 120};
// The server asks for more once at least this much of the buffer is free.
constexpr int requestUs = 5500;
// A PipeWire server gives a stream the latency of its buffer less twice the request size, and runs
// its graph at the shortest latency any stream has: 24 ms is above its usual period of 1024 frames at
// 48 and at 44.1 kHz (21.3 and 23.2 ms), and below twice that. A longer buffer asks for more at a time
// instead, so the latency, and the period of every program playing, stays as it is.
constexpr double ownLatencyMs = 24;
// A buffer lengthened for a busy while shrinks a step after this long without a shortfall.
constexpr qint64 quietWhileNs = 20LL * 1000 * 1000 * 1000;
// How often the server is asked where it reads while the stream plays: several times a period, on a
// clock of its own, so the answers fall on every part of the server's period and the earliest of
// them is given just as a period began.
constexpr pa_usec_t askEveryUs = 7000;
// How often while the stream's first word waits for answers on either side of the server's read index
// leaving its first take (for some 40 ms as a stream starts): answers a few milliseconds apart there
// place the heard frame within a millisecond or so; those of the steady clock, only within a third of
// a period. A server that does not play the stream that soon is asked steadily meanwhile.
constexpr pa_usec_t askOftenUs = 1500;
constexpr qint64 askOftenForNs = 500LL * 1000 * 1000;
// How long new frames take to reach the server's buffer, at the most, when it is not busy.
constexpr qint64 replaceMarginUs = 4000;
// How often a server without an output is asked again whether it has one, and for how long: its session
// manager makes the sinks soon after the server starts. One that has none for longer (a machine
// without a sound card) gets the stream all the same.
constexpr pa_usec_t outputWaitUs = 25000;
constexpr qint64 outputPatienceNs = 2LL * 1000 * 1000 * 1000;
// The sink a server plays to when it has no output: PulseAudio's stand-in, and PipeWire's as it starts,
// before its session manager has made the sinks. Nobody hears it.
constexpr char standInSink[] = "auto_null";
// What PipeWire's PulseAudio service names its default output while it knows no sink at all: before
// it has made its stand-in, without one, or for a moment as its stand-in makes way for a sink that
// came and is not set up yet. It refuses a stream made then.
constexpr char noSinkYet[] = "@DEFAULT_SINK@";
// A sink that has rendered further ahead than this may play the stream's first frames only after it:
// far more than a sink kept at a short latency has rendered (at most its 20 ms in the tests), far
// less than the second and more a PulseAudio sink has when it started with nobody asking for a latency.
constexpr int farAheadMs = 200;

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

pa_usec_t askingIntervalUs(const ReadIndexEnvelope& heard, qint64 runningSinceNs)
{
    return heard.firstWordAwaited() && steadyNs() - runningSinceNs < askOftenForNs ? askOftenUs : askEveryUs;
}

// Whether a server whose default output has this name has one that is heard.
bool namesAnOutput(const char* sink)
{
    return sink && *sink && std::strcmp(sink, standInSink) != 0 && std::strcmp(sink, noSinkYet) != 0;
}

uint32_t bytesForUs(qint64 microseconds, int sampleRate)
{
    return uint32_t(microseconds * sampleRate / 1000000 * frameBytes);
}

// A buffer of the given length whose latency, as a PipeWire server derives it, is latencyMs.
pa_buffer_attr bufferAttributes(int milliseconds, double latencyMs, int sampleRate)
{
    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = bytesForUs(qint64(milliseconds) * 1000, sampleRate);
    // Never wait for a full buffer: after running short the server plays on at once, silence
    // for what is missing, so the stream keeps its place.
    attributes.prebuf = 0;
    const qint64 requestOfLength = std::llround((milliseconds - latencyMs) * 1000 / 2);
    attributes.minreq = bytesForUs(std::max<qint64>(requestUs, requestOfLength), sampleRate);
    attributes.fragsize = uint32_t(-1);
    return attributes;
}

void forget(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

// In the main loop's thread, which writes to the server and replaces what it holds.
void onLoopStarted(pa_mainloop_api*, void*)
{
    RealtimeScheduling::promoteCurrentThread();
}

}  // namespace

PulseDevice::PulseDevice(QString clientName) : m_clientName(std::move(clientName)), m_bufferMs(bufferLengthsMs[0])
{
}

PulseDevice::~PulseDevice()
{
    tearDown();
}

// Nothing of the caller's is called back meanwhile: a failure here is met again by open().
void PulseDevice::prepare(int sampleRate)
{
    if (m_loop)
        return;
    // Read by the main loop's thread only once it runs.
    m_preparing = true;
    connectToServer(sampleRate, State::Closed);
}

void PulseDevice::open(int sampleRate, Callbacks callbacks)
{
    // Nothing pulls while the stream is closed or parked.
    m_pulledFrames = 0;
    m_framesTaken = -1;
    if (resumeParked(sampleRate, callbacks))
        return;
    tearDown();
    m_callbacks = std::move(callbacks);
    connectToServer(sampleRate, State::Opening);
}

// Connects to the server; for an opening (state Opening) the stream is made playing, for a
// preparation (Closed) paused.
void PulseDevice::connectToServer(int sampleRate, State state)
{
    m_bufferMs = bufferLengthsMs[0];
    m_outputWaitFromNs = -1;
    m_sampleRate = sampleRate;
    m_state = state;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) {
        noteFailure();
        return;
    }
    pa_threaded_mainloop_lock(m_loop);
    pa_mainloop_api_once(pa_threaded_mainloop_get_api(m_loop), &onLoopStarted, nullptr);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), m_clientName.toUtf8().constData());
    bool started = false;
    if (m_context) {
        pa_context_set_state_callback(m_context, &PulseDevice::onContextState, this);
        // No server is started on the program's behalf: with none there, the output stays silent.
        started = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0
                  && pa_threaded_mainloop_start(m_loop) >= 0;
    }
    pa_threaded_mainloop_unlock(m_loop);
    if (!started)
        noteFailure();
}

// A preparation that fails is given up: the next opening connects anew.
void PulseDevice::noteFailure()
{
    m_preparing = false;
    report(State::Failed);
}

// A stream paused by close() or made paused ahead plays again, unless the server went away
// meanwhile. One still being made ahead is taken over: it is made playing, or resumed once made.
bool PulseDevice::resumeParked(int sampleRate, Callbacks& callbacks)
{
    if (!m_loop)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    const bool resumable = ((m_parked && !m_parkedBroken) || m_preparing) && sampleRate == m_sampleRate;
    if (resumable) {
        m_callbacks = std::move(callbacks);
        m_state = State::Opening;
        if (m_parked) {
            m_parked = false;
            setStreamCallbacks(true);
            // Both asked at once: the answers come in one exchange with the server.
            askPausedTiming();
            askNeighbours(AfterNeighbours::Resume);
        }
        m_preparing = false;
    }
    pa_threaded_mainloop_unlock(m_loop);
    return resumable;
}

bool PulseDevice::lostPausedStream() const
{
    if (!m_loop)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    const bool lost = m_parked && m_parkedBroken;
    pa_threaded_mainloop_unlock(m_loop);
    return lost;
}

void PulseDevice::close()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    const bool parking = canPark();
    if (parking)
        park();
    pa_threaded_mainloop_unlock(m_loop);
    if (!parking)
        tearDown();
}

bool PulseDevice::canPark() const
{
    return m_state == State::Running && m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY
           && pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

// Pauses the stream for a quick resumption; no callback of the caller's comes after it.
void PulseDevice::park()
{
    stopAsking();
    setStreamCallbacks(false);
    forget(pa_stream_cork(m_stream, 1, nullptr, nullptr));
    m_parked = true;
    m_parkedBroken = false;
    m_remixPending = false;
    m_pausedTiming = PausedTiming::NotAsked;
    m_resumeWaitsForTiming = false;
    m_state = State::Closed;
    m_callbacks = Callbacks();
}

void PulseDevice::tearDown()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    stopAsking();
    stopWaitingForOutput();
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        setStreamCallbacks(false);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
    m_parked = false;
    m_parkedBroken = false;
    m_preparing = false;
    m_madePaused = false;
    m_state = State::Closed;
    m_callbacks = Callbacks();
}

void PulseDevice::setStreamCallbacks(bool playing)
{
    pa_stream_set_write_callback(m_stream, playing ? &PulseDevice::onWrite : nullptr, this);
    pa_stream_set_underflow_callback(m_stream, playing ? &PulseDevice::onUnderflow : nullptr, this);
    pa_stream_set_latency_update_callback(m_stream, playing ? &PulseDevice::onLatencyUpdate : nullptr, this);
}

bool PulseDevice::latencyFrames(qint64* frames) const
{
    double heard = 0;
    if (!m_heard.frameAt(steadyNs(), serverPeriodFrames(), &heard))
        return false;
    *frames = std::llround(double(m_writtenFrames) - heard);
    return true;
}

void PulseDevice::report(State state)
{
    if (state == m_state && state != State::Opening)
        return;
    m_state = state;
    if (state == State::Running) {
        m_runningSinceNs = steadyNs();
        // The first answer at once: on a sink just started, new sounds wait for it.
        askTiming();
        startAsking();
    } else {
        stopAsking();
    }
    if (m_callbacks.stateChanged)
        m_callbacks.stateChanged(state);
}

void PulseDevice::onContextState(pa_context* context, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_AUTHORIZING:
            // The server took the connection.
            if (device->m_state == State::Opening)
                device->report(State::Opening);
            break;
        case PA_CONTEXT_READY:
            if ((device->m_state == State::Opening || device->m_preparing) && !device->m_stream)
                device->askNeighbours(AfterNeighbours::CreateStream);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            if (device->m_parked)
                device->m_parkedBroken = true;
            else
                device->noteFailure();
            break;
        default:
            break;
    }
}

// The other programs' streams tell the period the server runs at; the stream asks for no less.
void PulseDevice::askNeighbours(AfterNeighbours next)
{
    m_afterNeighbours = next;
    m_graphRate = 0;
    m_neighbourLatencies.clear();
    pa_operation* operation = pa_context_get_server_info(m_context, &PulseDevice::onServerInfo, this);
    if (operation)
        pa_operation_unref(operation);
    else
        neighboursKnown();
}

void PulseDevice::onServerInfo(pa_context* context, const pa_server_info* info, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    device->m_graphRate = info ? int(info->sample_spec.rate) : 0;
    const char* defaultSink = info ? info->default_sink_name : nullptr;
    device->m_hasOutput = !info || namesAnOutput(defaultSink);
    const bool pipeWire = info && info->server_name && std::strstr(info->server_name, "PipeWire");
    device->m_firstTakeMayBeEarly = pipeWire;
    // Asked for as the stream starts or resumes only: a running stream keeps what it was told then.
    if (pipeWire || device->m_afterNeighbours == AfterNeighbours::Shrink) {
        if (pipeWire)
            device->m_sinkMayRenderAhead = false;
        device->askSinkInputs();
        return;
    }
    device->m_sinkMayRenderAhead = true;
    // The sink the stream plays on, or the one a new stream goes to.
    pa_operation* operation =
        device->m_stream ? pa_context_get_sink_info_by_index(context, pa_stream_get_device_index(device->m_stream),
                                                             &PulseDevice::onSinkInfo, self)
                         : pa_context_get_sink_info_by_name(context, defaultSink,
                                                            &PulseDevice::onSinkInfo, self);
    if (operation)
        pa_operation_unref(operation);
    else
        device->askSinkInputs();
}

// A PulseAudio sink renders as far ahead as the latency it was last asked for, and one that started
// with nobody asking renders two seconds ahead. How far it has rendered tells whether the stream's
// first frames are taken and heard soon; one that says nothing is taken for far ahead.
void PulseDevice::onSinkInfo(pa_context*, const pa_sink_info* info, int last, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    if (!last) {
        if (info)
            device->m_sinkMayRenderAhead = info->latency > pa_usec_t(farAheadMs) * 1000;
        return;
    }
    device->askSinkInputs();
}

void PulseDevice::askSinkInputs()
{
    pa_operation* operation = pa_context_get_sink_input_info_list(m_context, &PulseDevice::onSinkInput, this);
    if (operation)
        pa_operation_unref(operation);
    else
        neighboursKnown();
}

void PulseDevice::onSinkInput(pa_context*, const pa_sink_input_info* info, int last, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    if (last) {
        device->neighboursKnown();
        return;
    }
    const bool ours = device->m_stream && info->index == pa_stream_get_index(device->m_stream);
    const char* latency = info->proplist ? pa_proplist_gets(info->proplist, "node.latency") : nullptr;
    if (!ours && !info->corked && latency)
        device->m_neighbourLatencies << QString::fromLatin1(latency);
}

void PulseDevice::neighboursKnown()
{
    m_graphPeriodSeconds = GraphPeriod::seconds(m_neighbourLatencies, m_graphRate);
    if (m_afterNeighbours == AfterNeighbours::Shrink) {
        shrink();
        return;
    }
    if (m_state != State::Opening && !m_preparing)
        return;
    if (m_afterNeighbours == AfterNeighbours::Resume)
        resume();
    else if (m_hasOutput || (m_outputWaitFromNs >= 0 && steadyNs() - m_outputWaitFromNs >= outputPatienceNs))
        createStream();
    else
        waitForOutput();
}

// A server that has just started may answer before it has an output: a stream made then plays to a
// stand-in nobody hears, or waits unlinked, and the sound that opened it is lost. The stream is made
// once the server has one; the sounds asked for meanwhile wait for it as for any opening.
void PulseDevice::waitForOutput()
{
    if (m_outputWaitFromNs < 0)
        m_outputWaitFromNs = steadyNs();
    if (!m_outputWait && m_context)
        m_outputWait =
            pa_context_rttime_new(m_context, pa_rtclock_now() + outputWaitUs, &PulseDevice::onOutputWait, this);
}

void PulseDevice::stopWaitingForOutput()
{
    if (!m_outputWait)
        return;
    pa_threaded_mainloop_get_api(m_loop)->time_free(m_outputWait);
    m_outputWait = nullptr;
}

void PulseDevice::onOutputWait(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    device->stopWaitingForOutput();
    device->askNeighbours(AfterNeighbours::CreateStream);
}

// The latency the stream asks of the server: its own, or the period the graph runs at for the
// others, a little above it so that rounding never lands below.
double PulseDevice::latencyMs() const
{
    return std::max(ownLatencyMs, m_graphPeriodSeconds * 1000 + 0.5);
}

int PulseDevice::atLeastTheGraphPeriod(int milliseconds) const
{
    return std::max(milliseconds, int(std::ceil(latencyMs() + 2 * requestUs / 1000.0)));
}

void PulseDevice::createStream()
{
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_FLOAT32LE;
    spec.rate = uint32_t(m_sampleRate);
    spec.channels = channels;
    m_stream = pa_stream_new(m_context, "Sounds", &spec, nullptr);
    if (!m_stream) {
        report(State::Failed);
        return;
    }
    m_heard.reset(m_sampleRate, m_firstTakeMayBeEarly);
    m_writtenFrames = 0;
    forgetRequests();
    m_timingAsked = false;
    m_remixPending = false;
    m_bufferMs = atLeastTheGraphPeriod(bufferLengthsMs[0]);
    m_lastShortfallNs = m_lastBufferChangeNs = steadyNs();
    m_shrinking = false;
    // Made ahead of the first opening: paused, and nothing written until it resumes.
    m_madePaused = m_state != State::Opening;
    pa_stream_set_state_callback(m_stream, &PulseDevice::onStreamState, this);
    setStreamCallbacks(!m_madePaused);
    const pa_buffer_attr attributes = bufferAttributes(m_bufferMs, latencyMs(), m_sampleRate);
    // Without latency adjustment: with it the server would be asked for a quarter of the buffer
    // as its period. The play position is worked out from the read index, not interpolated.
    const pa_stream_flags_t flags = m_madePaused ? PA_STREAM_START_CORKED : PA_STREAM_NOFLAGS;
    if (pa_stream_connect_playback(m_stream, nullptr, &attributes, flags, nullptr, nullptr) < 0)
        noteFailure();
}

void PulseDevice::askPausedTiming()
{
    m_resumeWaitsForTiming = false;
    pa_operation* operation = pa_stream_update_timing_info(m_stream, &PulseDevice::onPausedTiming, this);
    m_pausedTiming = operation ? PausedTiming::Asked : PausedTiming::Unknown;
    forget(operation);
}

// A paused stream plays on from where it was paused, once the other programs' streams and where the
// paused server reads are known. What it held then is silence (it is paused after a quiet while, or
// was made paused), dropped before it plays, so the sound that resumes it is heard a buffer sooner.
void PulseDevice::resume()
{
    m_heard.reset(m_sampleRate, m_firstTakeMayBeEarly);
    forgetRequests();
    m_remixPending = false;
    // A buffer lengthened for a busy while starts short again.
    const int length = atLeastTheGraphPeriod(bufferLengthsMs[0]);
    if (length != m_bufferMs)
        setBufferMs(length);
    m_lastShortfallNs = m_lastBufferChangeNs = steadyNs();
    if (m_pausedTiming == PausedTiming::Asked)
        m_resumeWaitsForTiming = true;
    else
        playOnFromPausedPlace();
}

void PulseDevice::onPausedTiming(pa_stream*, int success, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    // Paused again meanwhile: the stream stays as it is; a later resumption asked on its own.
    if (device->m_pausedTiming != PausedTiming::Asked)
        return;
    device->m_pausedTiming = success ? PausedTiming::Known : PausedTiming::Unknown;
    if (device->m_resumeWaitsForTiming) {
        device->m_resumeWaitsForTiming = false;
        device->playOnFromPausedPlace();
    }
}

// A paused server reads nothing, so its read index is where the frames written next go once what
// it holds is dropped. Without it, what it holds is played first.
void PulseDevice::playOnFromPausedPlace()
{
    if (m_state != State::Opening)
        return;
    const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
    if (m_pausedTiming == PausedTiming::Known && timing && !timing->read_index_corrupt) {
        m_writtenFrames = qint64(timing->read_index / frameBytes);
        forget(pa_stream_flush(m_stream, nullptr, nullptr));
        // Refilled before it plays on: a server that found nothing would count a shortfall and,
        // keeping its place, drop the start of the sound that resumes it. As long as the buffer is
        // now, which the server may not have confirmed yet.
        write(bytesForUs(qint64(m_bufferMs) * 1000, m_sampleRate));
    }
    m_pausedTiming = PausedTiming::NotAsked;
    uncork();
}

void PulseDevice::uncork()
{
    pa_operation* operation = pa_stream_cork(m_stream, 0, &PulseDevice::onUncorked, this);
    if (operation)
        pa_operation_unref(operation);
    else
        report(State::Failed);
}

void PulseDevice::onUncorked(pa_stream*, int success, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    if (device->m_state == State::Opening)
        device->report(success ? State::Running : State::Failed);
}

void PulseDevice::onStreamState(pa_stream* stream, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            if (device->m_state == State::Opening && device->m_madePaused) {
                // Made ahead and taken over while it was made.
                device->setStreamCallbacks(true);
                device->askPausedTiming();
                device->resume();
            } else if (device->m_state == State::Opening) {
                device->report(State::Running);
            } else if (device->m_preparing) {
                device->m_preparing = false;
                device->m_parked = true;
                device->m_parkedBroken = false;
            }
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            if (device->m_parked)
                device->m_parkedBroken = true;
            else
                device->noteFailure();
            break;
        default:
            break;
    }
}

void PulseDevice::onWrite(pa_stream*, size_t bytes, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    device->noteRequest(int(bytes / size_t(frameBytes)));
    device->write(bytes);
    device->shrinkAfterQuietWhile();
}

void PulseDevice::write(size_t bytes)
{
    while (bytes >= size_t(frameBytes)) {
        void* data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(m_stream, &data, &size) < 0 || !data)
            return;
        const int frames = int(std::min(size, bytes) / size_t(frameBytes));
        if (frames <= 0) {
            pa_stream_cancel_write(m_stream);
            return;
        }
        m_callbacks.pull(static_cast<float*>(data), frames);
        m_pulledFrames += frames;
        if (pa_stream_write(m_stream, data, size_t(frames) * size_t(frameBytes), nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        m_writtenFrames += frames;
        bytes -= size_t(frames) * size_t(frameBytes);
    }
}

void PulseDevice::startAsking()
{
    if (!m_askTimer && m_context)
        m_askTimer = pa_context_rttime_new(m_context, pa_rtclock_now() + askingIntervalUs(m_heard, m_runningSinceNs),
                                           &PulseDevice::onAskTimer, this);
}

void PulseDevice::stopAsking()
{
    if (!m_askTimer)
        return;
    pa_threaded_mainloop_get_api(m_loop)->time_free(m_askTimer);
    m_askTimer = nullptr;
}

void PulseDevice::onAskTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    device->askTiming();
    pa_context_rttime_restart(device->m_context, device->m_askTimer,
                              pa_rtclock_now() + askingIntervalUs(device->m_heard, device->m_runningSinceNs));
}

void PulseDevice::askTiming()
{
    if (m_timingAsked || !m_stream)
        return;
    pa_operation* operation = pa_stream_update_timing_info(m_stream, &PulseDevice::onTimingAnswer, this);
    if (!operation)
        return;
    pa_operation_unref(operation);
    m_timingAsked = true;
}

void PulseDevice::onLatencyUpdate(pa_stream*, void* self)
{
    static_cast<PulseDevice*>(self)->noteAnswer();
}

void PulseDevice::noteAnswer()
{
    const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
    if (!timing)
        return;
    // How long the request took to reach the server: frames written now take as long.
    if (timing->synchronized_clocks)
        m_heard.addDelivery(qint64(timing->transport_usec) * 1000, steadyNs());
    if (!timing->read_index_corrupt && !timing->write_index_corrupt)
        m_framesTaken = m_pulledFrames - qint64((timing->write_index - timing->read_index) / frameBytes);
    // A server that is not playing (not started yet, or waiting) does not move its read index on.
    if (timing->read_index_corrupt || !timing->playing)
        return;
    const double frame = double(timing->read_index / frameBytes) - double(timing->sink_usec) * m_sampleRate / 1e6;
    const bool first = m_heard.isEmpty();
    m_heard.add(frame, steadyNsOf(qint64(timing->timestamp.tv_sec) * 1000000 + timing->timestamp.tv_usec),
                serverPeriodFrames());
    // The sounds held until the server told where it plays (on a sink that may render ahead) go into
    // what it holds with this very answer, rather than wait for its next request and another answer.
    if (first && m_sinkMayRenderAhead && m_state == State::Running && m_callbacks.told && m_callbacks.told())
        replaceHeldFrames();
}

// The server says when it answered by the wall clock, which the program's clock may not follow.
qint64 PulseDevice::steadyNsOf(qint64 wallClockUs)
{
    const qint64 now = steadyNs();
    const qint64 wallNowUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const qint64 ago = (wallNowUs - wallClockUs) * 1000;
    // An answer from the future, or long ago, comes from a clock that was set meanwhile.
    return ago >= 0 && ago < 200LL * 1000 * 1000 ? now - ago : now;
}

void PulseDevice::onTimingAnswer(pa_stream*, int success, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    device->m_timingAsked = false;
    if (device->m_remixPending && success && device->m_state == State::Running) {
        device->m_remixPending = false;
        device->replaceHeldFrames();
    }
}

void PulseDevice::takeNewSounds()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    // Where the server reads now comes with its next answer; the frames behind it are the ones it holds.
    if (m_stream && m_state == State::Running) {
        m_remixPending = true;
        if (!m_timingAsked) {
            pa_operation* operation = pa_stream_update_timing_info(m_stream, &PulseDevice::onTimingAnswer, this);
            if (operation) {
                m_timingAsked = true;
                pa_operation_unref(operation);
            }
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
}

// The median of the sizes the server asked for lately: the frames it takes at a time, or -1 when
// it has not asked yet.
int PulseDevice::serverPeriodFrames() const
{
    if (m_requestCount == 0)
        return -1;
    std::array<int, requestsKept> sizes = m_requestFrames;
    const auto middle = sizes.begin() + qint64(m_requestCount / 2);
    std::nth_element(sizes.begin(), middle, sizes.begin() + qint64(m_requestCount));
    return *middle;
}

void PulseDevice::noteRequest(int frames)
{
    m_requestFrames[m_nextRequest] = frames;
    m_nextRequest = (m_nextRequest + 1) % requestsKept;
    m_requestCount = std::min(m_requestCount + 1, requestsKept);
}

void PulseDevice::forgetRequests()
{
    m_requestCount = 0;
    m_nextRequest = 0;
}

void PulseDevice::replaceHeldFrames()
{
    const qint64 decidedAt = steadyNs();
    const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
    const int period = serverPeriodFrames();
    if (!m_callbacks.remix || !timing || timing->write_index_corrupt || timing->read_index_corrupt || period < 0)
        return;
    const int64_t heldBytes = timing->write_index - timing->read_index;
    if (heldBytes > int64_t(m_sampleRate) * frameBytes)
        return;
    // None of what it holds can be replaced safely (it holds little, or new frames may come too late
    // for it): the new sounds start whole in the frames written next, rather than wait for a remix.
    const qint64 replaceable = std::max<qint64>(heldBytes / frameBytes - framesTakenBeforeReplaced(timing, period), 0);
    m_remixBlock.resize(size_t(replaceable) * channels);
    const int count = m_callbacks.remix(int(replaceable), m_remixBlock.data());
    if (count <= 0)
        return;
    const size_t bytes = size_t(count) * size_t(frameBytes);
    pa_stream_write(m_stream, m_remixBlock.data(), bytes, nullptr, -int64_t(bytes), PA_SEEK_RELATIVE);
    // The server handles requests in turn: its answer to one sent now tells how late the rewrite landed,
    // counting how long this thread was held up since deciding on it. Later rewrites leave as much.
    m_rewriteDecidedNs = decidedAt;
    forget(pa_stream_update_timing_info(m_stream, &PulseDevice::onRewriteLanded, this));
}

void PulseDevice::onRewriteLanded(pa_stream* stream, int success, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    if (!success || !timing || !timing->synchronized_clocks)
        return;
    const qint64 landedAt = steadyNsOf(qint64(timing->timestamp.tv_sec) * 1000000 + timing->timestamp.tv_usec);
    device->m_heard.addDelivery(landedAt - device->m_rewriteDecidedNs, steadyNs());
}

// Of the frames the server held when it answered, how many it may have taken before new ones reach
// it: a sound starts after them, whole, rather than in frames already taken.
qint64 PulseDevice::framesTakenBeforeReplaced(const pa_timing_info* timing, int period) const
{
    const qint64 answeredAt = steadyNsOf(qint64(timing->timestamp.tv_sec) * 1000000 + timing->timestamp.tv_usec);
    return qint64(std::ceil(m_heard.framesTakenBefore(steadyNs(), double(timing->read_index / frameBytes), answeredAt,
                                                      period, double(m_sampleRate) * replaceMarginUs / 1000000)));
}

void PulseDevice::onUnderflow(pa_stream*, void* self)
{
    static_cast<PulseDevice*>(self)->lengthenBuffer();
}

void PulseDevice::lengthenBuffer()
{
    m_lastShortfallNs = steadyNs();
    const auto longer = std::find_if(std::begin(bufferLengthsMs), std::end(bufferLengthsMs),
                                     [this](int length) { return length > m_bufferMs; });
    if (longer != std::end(bufferLengthsMs))
        setBufferMs(atLeastTheGraphPeriod(*longer));
}

void PulseDevice::shrinkAfterQuietWhile()
{
    const qint64 now = steadyNs();
    if (m_shrinking || m_bufferMs <= bufferLengthsMs[0] || now - m_lastShortfallNs < quietWhileNs
        || now - m_lastBufferChangeNs < quietWhileNs)
        return;
    // Only as short as the period of whoever plays now allows.
    m_shrinking = true;
    askNeighbours(AfterNeighbours::Shrink);
}

void PulseDevice::shrink()
{
    m_shrinking = false;
    if (m_state != State::Running)
        return;
    const auto shorter = std::find_if(std::rbegin(bufferLengthsMs), std::rend(bufferLengthsMs),
                                      [this](int length) { return length < m_bufferMs; });
    const int length = shorter == std::rend(bufferLengthsMs) ? m_bufferMs.load() : atLeastTheGraphPeriod(*shorter);
    if (length < m_bufferMs)
        setBufferMs(length);
    else
        m_lastBufferChangeNs = steadyNs();
}

void PulseDevice::setBufferMs(int milliseconds)
{
    m_bufferMs = milliseconds;
    m_lastBufferChangeNs = steadyNs();
    const pa_buffer_attr attributes = bufferAttributes(milliseconds, latencyMs(), m_sampleRate);
    forget(pa_stream_set_buffer_attr(m_stream, &attributes, nullptr, nullptr));
}

}  // namespace QMMultiMedia
