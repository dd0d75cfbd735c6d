#pragma once

#include <QMMultiMedia/engine/SoundDevice.h>

#include <QString>

#include <atomic>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace QMMultiMedia {

// The system's sound output through the PulseAudio client library, which every Linux desktop
// sound server speaks (PipeWire included). Each opening makes a connection of its own, so a
// server that restarted is reached again by simply opening once more; a connection that breaks
// reports Failed. The server asks for frames when it needs them; when they come late it plays
// silence for the shortfall and keeps its place, and the buffer grows a step without the stream
// being opened again. New sounds go into the frames the server holds but has not played yet, so
// they are heard about a server period after they are asked for, however long the buffer.
class PulseDevice : public SoundDevice
{
public:
    explicit PulseDevice(QString clientName);
    ~PulseDevice() override;
    PulseDevice(const PulseDevice&) = delete;
    PulseDevice& operator=(const PulseDevice&) = delete;

    void open(int sampleRate, Callbacks callbacks) override;
    void close() override;
    bool latencyFrames(qint64* frames) const override;
    int bufferMs() const override { return m_bufferMs.load(); }
    void takeNewSounds() override;
    bool replacesHeldFrames() const override { return true; }

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWrite(pa_stream* stream, size_t bytes, void* self);
    static void onUnderflow(pa_stream* stream, void* self);
    static void onTimingForNewSounds(pa_stream* stream, int success, void* self);

    void createStream();
    void report(State state);
    void lengthenBuffer();
    void replaceHeldFrames();

    const QString m_clientName;
    int m_sampleRate = 0;
    Callbacks m_callbacks;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    State m_state = State::Closed;
    bool m_timingAsked = false;
    std::vector<float> m_remixBlock;
    std::atomic<int> m_bufferMs;
};

}  // namespace QMMultiMedia
