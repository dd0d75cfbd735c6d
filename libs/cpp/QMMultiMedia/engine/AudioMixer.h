#pragma once

#include <QMMultiMedia/engine/DecodedSample.h>

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace QMMultiMedia {

// Adds up any number of sounds into one stereo stream of float frames. The frames are counted
// from the first one rendered: the output timeline. Every sound starts on a frame of that
// timeline, so sounds meant to sound together, or to keep time, do so to the frame, however late
// they were handed over. Sounds are handed over from any thread; one thread pulls the stream.
class AudioMixer
{
public:
    static constexpr int channels = 2;
    // The start frame of a sound that begins on the first frame rendered after it was handed over.
    static constexpr qint64 asSoonAsPossible = -1;
    // Sums beyond this level bend smoothly towards full scale instead of being cut off.
    static constexpr float clipKnee = 0.9f;
    // How many of the last frames rendered remix() can render again: more than any device holds
    // (about 370 ms).
    static constexpr int remixableFrames = 16384;
    // How long render() leaves a sound that is late for its frames to an expected remix(), in case
    // the remix does not come: 50 ms of rendering, longer than a device's buffer usually holds.
    static constexpr int remixWaitFrames = 2205;

    struct Sound
    {
        std::shared_ptr<const DecodedSample> sample;  // at the rate of the stream
        qint64 startFrame = asSoonAsPossible;
        float gain = 1.0f;
    };

    // Sounds handed over in one call that ask for the first possible frame all get the same one.
    // A sound whose start frame has already been rendered starts, whole, on the next frame rendered.
    void add(std::vector<Sound> sounds);

    // Writes count frames (left and right interleaved) and moves the timeline on by as many.
    void render(float* frames, int count);
    // Moves the timeline on by count frames without rendering them: for a stream that stalled,
    // so the sounds placed after the stall keep their times. Sounds under way carry on from where
    // they were (a jump within a note would be heard), sounds due within the stretch start, whole,
    // on the first frame after it, and sounds due later keep their frames.
    void skip(qint64 count);
    // Moves the timeline on by count frames that nobody hears, as if they had been: sounds under way
    // go on from where they would be after them, sounds due within them pass unheard, or go on from
    // there when they last longer. Sounds handed over to start as soon as possible wait for the first
    // frame rendered after them. For a device that plays later than the timeline promised.
    void pass(qint64 count);
    // For a device that holds frames it was given until it plays them and lets them be replaced:
    // mixes the sounds handed over since the last rendering into the last `count` frames rendered,
    // so a sound asked for now is heard as soon as the device can, not after all it holds. A sound
    // asked for as soon as possible starts on the first of them, a sound placed on one of them
    // starts there, and sounds placed later are left for render(). Writes the frames from the first
    // one that changed up to the end of the timeline into frames (room for count frames) and
    // returns how many that are: the last ones rendered, to be given to the device in place of
    // what it was given for them; 0 when nothing changed. The timeline stays where it is.
    int remix(int count, float* frames);
    // Whether the device calls remix() soon after sounds are handed over (any thread). While it
    // does, render() leaves the sounds handed over that are late for the frames it renders to the
    // remix, which puts them into earlier frames, for up to remixWaitFrames of rendering.
    void setRemixExpected(bool expected) { m_remixExpected = expected; }
    bool remixExpected() const { return m_remixExpected.load(); }

    // The first frame not yet rendered: the earliest frame a sound handed over now can start on.
    qint64 nextFrame() const { return m_nextFrame.load(); }
    // Sounds handed over that have not ended: waiting for their frame, or sounding.
    int soundCount() const { return m_soundCount.load(); }

    // Leaves values up to the knee alone and bends louder ones below full scale, keeping the sign.
    static float softClip(float value);

private:
    struct Voice
    {
        std::shared_ptr<const DecodedSample> sample;
        qint64 startFrame;
        float gain;
    };

    struct HandedOver
    {
        Sound sound;
        qint64 atFrame;  // the timeline's next frame when it was handed over
    };

    // Takes the sounds handed over as voices, each starting on its frame or on firstFrame, whichever
    // is later, except those for which waits(handed over) holds: they stay handed over.
    template <typename Waits>
    std::vector<Voice> takeHandedOverUnless(qint64 firstFrame, Waits waits);
    // Takes the sounds handed over as voices, each starting on its frame or on firstFrame,
    // whichever is later; those late for firstFrame are left to an expected remix for a while.
    void takeHandedOver(qint64 firstFrame, bool leaveLateToRemix);
    // Keeps the sums of the frames just rendered (before the clipping) for remix().
    void remember(const float* sums, qint64 firstFrame, int count);
    // Mixes the voices into a block of count frames from firstFrame on; returns how many ended within it.
    int mixVoices(qint64 firstFrame, float* frames, int count);
    // Adds the part of the voice that falls into the block; true when the voice ends within it.
    static bool mixVoice(const Voice& voice, qint64 firstFrame, float* frames, int count);

    std::mutex m_handOverMutex;
    std::vector<HandedOver> m_handedOver;
    std::atomic<bool> m_remixExpected{false};
    std::vector<Voice> m_voices;  // only the pulling thread touches these, the history and the scratch
    std::vector<float> m_scratch;
    // The unclipped sums of the last frames rendered, frame f at f % remixableFrames.
    std::vector<float> m_history = std::vector<float>(size_t(remixableFrames) * channels);
    // The first frame from which on every frame rendered is in the history.
    qint64 m_historyFrom = 0;
    std::atomic<qint64> m_nextFrame{0};
    std::atomic<int> m_soundCount{0};
};

}  // namespace QMMultiMedia
