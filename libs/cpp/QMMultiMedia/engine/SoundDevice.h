#pragma once

#include <QtGlobal>

#include <functional>

namespace QMMultiMedia {

// A stream to the system's sound output, as the output thread drives it. Opening returns at once;
// the device then pulls stereo float frames through the given function from a thread of its own,
// and says when it has reached the sound server (Opening), when it runs, and when it can no longer
// go on or cannot be opened (the sound server went away or is not there, the device was removed).
// A device that runs short plays silence for the shortfall and goes on: the frames it pulls after
// that still sound at their place in the stream.
class SoundDevice
{
public:
    enum class State { Closed, Opening, Running, Failed };

    struct Callbacks
    {
        // Fills count frames (left and right interleaved); called from the device's own thread.
        std::function<void(float* frames, int count)> pull;
        // Called from any thread, also from within open().
        std::function<void(State state)> stateChanged;
        // For a device that holds frames it was given until it plays them and lets them be
        // replaced: given how many of the last frames handed over it still holds, writes new frames
        // for the last n of them and returns n (0: nothing to replace). Called from the device's
        // own thread, never during pull().
        std::function<int(int held, float* frames)> remix;
        // Called from the device's own thread, never during pull(), as soon as the device can first
        // tell how long a frame waits before it is heard (latencyFrames() answers from then on), rather
        // than at its next pull. Returns whether the device is to call remix for the frames it holds now.
        std::function<bool()> told;
    };

    virtual ~SoundDevice() = default;

    // Before the first open(), and returning at once: reaches the sound output and makes the stream at
    // the given rate, paused, so the open() that follows only resumes it (or takes over the stream being
    // made). Reports nothing: a sound output not there is tried again by open(). Never called from the
    // device's thread.
    virtual void prepare(int /*sampleRate*/) {}
    // Starts connecting to the sound output at the given rate.
    virtual void open(int sampleRate, Callbacks callbacks) = 0;
    // Stops the stream; no callback comes after it returns. Never called from the device's thread.
    virtual void close() = 0;
    // While running: how long a frame handed over now waits before it is heard, in frames, and
    // whether that is known yet. Called from within pull().
    virtual bool latencyFrames(qint64* frames) const = 0;
    // The length of the stream's buffer in milliseconds.
    virtual int bufferMs() const = 0;
    // Sounds were handed over while the stream runs. A device that can replace the frames it holds
    // takes them in through remix, so they are heard before what it holds has played; others play
    // them after it. Never called from the device's thread.
    virtual void takeNewSounds() {}
    // Whether takeNewSounds() replaces frames the device holds (then it asks remix for them soon).
    virtual bool replacesHeldFrames() const { return false; }
    // Whether the sink the stream started on may have rendered far ahead before the stream can tell
    // where it plays (as a sink just started may): it takes nothing for a while, or plays what it took
    // only much later, so a sound written into the stream's first frames is heard at a moment not
    // known. Called from within pull().
    virtual bool sinkMayRenderAhead() const { return true; }
    // Of the frames pulled since open(), how many the sound server had taken at its latest word on
    // where it reads, or -1 before it said: a frame it has not taken is not heard yet. Any thread.
    virtual qint64 framesTaken() const { return -1; }
    // Whether the stream the last close() paused went away with its server meanwhile (the server
    // restarted): the next open() makes a new stream, on a sink the server may have just started.
    // Never called from the device's thread.
    virtual bool lostPausedStream() const { return false; }
};

}  // namespace QMMultiMedia
