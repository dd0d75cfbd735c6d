#include <QMMultiMedia/engine/PulseDevice.h>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <iterator>

namespace QMMultiMedia {

namespace {

constexpr int channels = 2;
constexpr int frameBytes = channels * int(sizeof(float));
// The first is short enough for a chord to be heard soon: a new sound goes in behind what the
// buffer holds. A PipeWire server serves a stream in periods of its buffer less twice the request
// size, and lowers its period for every program to the shortest one a stream asks for: 35 ms less
// 2 * 5.5 ms is 24 ms, above its usual 1024 frames at 48 and at 44.1 kHz (21.3 and 23.2 ms), so
// opening the stream leaves the other programs' sound alone. The longer ones are for a machine too
// busy to refill it in time.
constexpr int bufferLengthsMs[] = {35, 45, 60, 80, 120};
// The server asks for more once this much of the buffer is free; short, so the period it derives
// from the buffer stays long.
constexpr int requestUs = 5500;

uint32_t bytesForUs(qint64 microseconds, int sampleRate)
{
    return uint32_t(microseconds * sampleRate / 1000000 * frameBytes);
}

pa_buffer_attr bufferAttributes(int milliseconds, int sampleRate)
{
    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = bytesForUs(qint64(milliseconds) * 1000, sampleRate);
    // Never wait for a full buffer: after running short the server plays on at once, silence
    // for what is missing, so the stream keeps its place.
    attributes.prebuf = 0;
    attributes.minreq = bytesForUs(requestUs, sampleRate);
    attributes.fragsize = uint32_t(-1);
    return attributes;
}

}  // namespace

PulseDevice::PulseDevice(QString clientName) : m_clientName(std::move(clientName)), m_bufferMs(bufferLengthsMs[0])
{
}

PulseDevice::~PulseDevice()
{
    close();
}

void PulseDevice::open(int sampleRate, Callbacks callbacks)
{
    close();
    // A stream lengthened for a busy while starts short again when it is opened anew.
    m_bufferMs = bufferLengthsMs[0];
    m_sampleRate = sampleRate;
    m_callbacks = std::move(callbacks);
    m_state = State::Opening;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) {
        report(State::Failed);
        return;
    }
    pa_threaded_mainloop_lock(m_loop);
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
        report(State::Failed);
}

void PulseDevice::close()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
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
    m_state = State::Closed;
    m_callbacks = Callbacks();
}

bool PulseDevice::latencyFrames(qint64* frames) const
{
    pa_usec_t latency = 0;
    int negative = 0;
    if (!m_stream || pa_stream_get_latency(m_stream, &latency, &negative) < 0)
        return false;
    const qint64 magnitude = qint64(latency) * m_sampleRate / 1000000;
    *frames = negative ? -magnitude : magnitude;
    return true;
}

void PulseDevice::report(State state)
{
    if (state == m_state && state != State::Opening)
        return;
    m_state = state;
    if (m_callbacks.stateChanged)
        m_callbacks.stateChanged(state);
}

void PulseDevice::onContextState(pa_context* context, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            device->createStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            device->report(State::Failed);
            break;
        default:
            break;
    }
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
    m_timingAsked = false;
    pa_stream_set_state_callback(m_stream, &PulseDevice::onStreamState, this);
    pa_stream_set_write_callback(m_stream, &PulseDevice::onWrite, this);
    pa_stream_set_underflow_callback(m_stream, &PulseDevice::onUnderflow, this);
    const pa_buffer_attr attributes = bufferAttributes(m_bufferMs, m_sampleRate);
    // Without latency adjustment: with it the server would be asked for a quarter of the buffer
    // as its period.
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(m_stream, nullptr, &attributes, flags, nullptr, nullptr) < 0)
        report(State::Failed);
}

void PulseDevice::onStreamState(pa_stream* stream, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            device->report(State::Running);
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            device->report(State::Failed);
            break;
        default:
            break;
    }
}

void PulseDevice::onWrite(pa_stream* stream, size_t bytes, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    while (bytes >= size_t(frameBytes)) {
        void* data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data)
            return;
        const int frames = int(std::min(size, bytes) / size_t(frameBytes));
        if (frames <= 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        device->m_callbacks.pull(static_cast<float*>(data), frames);
        if (pa_stream_write(stream, data, size_t(frames) * size_t(frameBytes), nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= size_t(frames) * size_t(frameBytes);
    }
}

void PulseDevice::takeNewSounds()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    // Where the server reads now comes with its answer; the frames behind it are the ones it holds.
    if (m_stream && m_state == State::Running && !m_timingAsked) {
        pa_operation* operation = pa_stream_update_timing_info(m_stream, &PulseDevice::onTimingForNewSounds, this);
        if (operation) {
            m_timingAsked = true;
            pa_operation_unref(operation);
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseDevice::onTimingForNewSounds(pa_stream*, int success, void* self)
{
    auto* device = static_cast<PulseDevice*>(self);
    device->m_timingAsked = false;
    if (success)
        device->replaceHeldFrames();
}

void PulseDevice::replaceHeldFrames()
{
    const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
    if (!m_callbacks.remix || !timing || timing->write_index_corrupt || timing->read_index_corrupt)
        return;
    // The server takes a period's frames at a time and plays them later: what it has not taken
    // yet can be written again. Frames it took meanwhile are simply not heard new.
    const int64_t heldBytes = timing->write_index - timing->read_index;
    if (heldBytes < frameBytes || heldBytes > int64_t(m_sampleRate) * frameBytes)
        return;
    const int held = int(heldBytes / frameBytes);
    m_remixBlock.resize(size_t(held) * channels);
    const int count = m_callbacks.remix(held, m_remixBlock.data());
    if (count <= 0)
        return;
    const size_t bytes = size_t(count) * size_t(frameBytes);
    pa_stream_write(m_stream, m_remixBlock.data(), bytes, nullptr, -int64_t(bytes), PA_SEEK_RELATIVE);
}

void PulseDevice::onUnderflow(pa_stream*, void* self)
{
    static_cast<PulseDevice*>(self)->lengthenBuffer();
}

void PulseDevice::lengthenBuffer()
{
    const auto longer = std::find_if(std::begin(bufferLengthsMs), std::end(bufferLengthsMs),
                                     [this](int length) { return length > m_bufferMs; });
    if (longer == std::end(bufferLengthsMs) || !m_stream)
        return;
    m_bufferMs = *longer;
    const pa_buffer_attr attributes = bufferAttributes(m_bufferMs, m_sampleRate);
    if (pa_operation* operation = pa_stream_set_buffer_attr(m_stream, &attributes, nullptr, nullptr))
        pa_operation_unref(operation);
}

}  // namespace QMMultiMedia
