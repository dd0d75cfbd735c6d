#pragma once

#include <QMMultiMedia/engine/SoundDevice.h>

#include <atomic>
#include <vector>

class FakeSoundServer;

// One stream to a FakeSoundServer. Everything but open() and close() happens in the server's thread.
class FakeSoundDevice : public QMMultiMedia::SoundDevice
{
public:
    explicit FakeSoundDevice(FakeSoundServer& server) : m_server(server) {}
    ~FakeSoundDevice() override;

    // Makes the stream paused, as long as the server takes to start one; the first opening then plays it
    // as soon as it is made, unless the server was taken down meanwhile.
    void prepare(int sampleRate) override;
    void open(int sampleRate, Callbacks callbacks) override;
    void close() override;
    bool latencyFrames(qint64* frames) const override;
    // Until its stream plays, the length it tries first, as a device that learns the server's period
    // only as it makes its stream; then the server's.
    int bufferMs() const override { return m_bufferMs.load(); }
    // Replaces what it holds and has not played, as a server that lets a stream seek back does.
    void takeNewSounds() override;
    bool replacesHeldFrames() const override;
    // A stream that ran when it was closed, and whose server was taken down since.
    bool lostPausedStream() const override;

private:
    friend class FakeSoundServer;
    void report(State state);
    // Plays the next count frames of the stream, adding them to what was heard from the given index.
    void play(std::vector<float>& heard, qint64 from, qint64 count);
    // Asks for the frames that keep the buffer full.
    void fill(qint64 bufferFrames);
    // Lets the stream replace the frames held and not yet played.
    void replaceHeld();
    // Says once, as soon as it can, that it tells how long its frames wait (at the frame of time given).
    void tellOnce(qint64 frame);

    static constexpr int firstTriedBufferMs = 30;

    FakeSoundServer& m_server;
    Callbacks m_callbacks;
    std::atomic<int> m_bufferMs{firstTriedBufferMs};
    bool m_connected = false;
    State m_state = State::Closed;
    qint64 m_startsAtFrame = 0;
    qint64 m_readFrame = 0;
    std::vector<float> m_written;  // left channel, by frame of the stream
    std::vector<float> m_block;
    // New sounds came while the server stalled; it answers once it goes on.
    bool m_remixPending = false;
    bool m_told = false;
    // How many times the server had been taken down when the stream was closed running, or -1.
    int m_downsWhenClosed = -1;
    // How many times it had been taken down when a stream was made ahead of the first opening (-1 for
    // none), and the frame of time it is made on.
    int m_downsWhenPrepared = -1;
    qint64 m_preparedAtFrame = 0;
};
