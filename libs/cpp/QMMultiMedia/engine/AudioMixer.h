#pragma once

#include <QMMultiMedia/engine/DecodedSample.h>
#include <QMMultiMedia/engine/PriorityInheritingMutex.h>

#include <QtGlobal>

#include <atomic>
#include <limits>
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
    // Sounds handed over to start as soon as possible are dropped, unheard, when another such
    // hand-over asked for this much later on the timeline waits with them: after a stretch in which
    // nothing was taken (a server that restarted, or stopped taking frames for a while) they would
    // all start on one frame, stacked into one loud burst. Only the latest start; those asked for
    // closer together than this (30 ms) would have sounded together anyway.
    static constexpr int supersededAfterFrames = 1323;
    // A sound that waited for the output (held for a sink's first word, left waiting while frames passed
    // unheard, or handed over again once a device took over from the silent clock) starts much later
    // than it was asked for, and one asked for after it may come right behind it, stacked on it. Where
    // the waiting one can no longer be taken out of the frames the device holds, it fades out over this
    // long (10 ms, heard as an ending rather than a click) from the first frame that can still be
    // replaced, and the later one starts after it.
    static constexpr int supersededFadeFrames = 441;

    struct Sound
    {
        std::shared_ptr<const DecodedSample> sample;  // at the rate of the stream
        qint64 startFrame = asSoonAsPossible;
        float gain = 1.0f;
    };

    // Sounds handed over in one call that ask for the first possible frame all get the same one.
    // A sound whose start frame has already been rendered starts, whole, on the next frame rendered.
    // askedAtFrame is the frame of the timeline heard as they are asked for, which goes on with time
    // whether frames are taken or not (nextFrame() when not told: an output that hears each frame as
    // it is rendered). Of the sounds asked for as soon as possible that still wait, those asked for
    // more than supersededAfterFrames before the latest of them never start; one that waited for the
    // output and already sounds where it cannot be replaced fades out before the latest starts.
    void add(std::vector<Sound> sounds, qint64 askedAtFrame = asSoonAsPossible);

    // Writes count frames (left and right interleaved) and moves the timeline on by as many.
    void render(float* frames, int count);
    // Moves the timeline on by count frames that nobody hears, as if they had been: sounds under way
    // go on from where they would be after them (except those that waited for the output: they carry
    // on from where they were), sounds placed within them pass unheard, or go on from there when they
    // last longer, and sounds placed later keep their frames. Sounds handed over to start as soon as
    // possible wait for the first frame rendered after them. For a device that plays later than the
    // timeline promised.
    void pass(qint64 count);
    // The same for a stream that stalled for a long while, except that sounds under way carry on
    // from where they were (a jump within a note would be heard).
    void skip(qint64 count);
    // Ends the sounds under way that started on or after the given frame: for frames nobody heard.
    // Those asked for as soon as possible from the frame heard askedAgainFrom on are handed over
    // again, to start anew (the latest of them only, as ever).
    void endSoundsStartedFrom(qint64 frame, qint64 askedAgainFrom = std::numeric_limits<qint64>::max());
    // For a device that holds frames it was given until it plays them and lets them be replaced:
    // mixes the sounds handed over since the last rendering into the last `count` frames rendered,
    // so a sound asked for now is heard as soon as the device can, not after all it holds. A sound
    // asked for as soon as possible starts on the first of them, a sound placed on one of them
    // starts there, and sounds placed later are left for render(). Writes the frames from the first
    // one that changed up to the end of the timeline into frames (room for count frames) and
    // returns how many that are: the last ones rendered, to be given to the device in place of
    // what it was given for them; 0 when nothing changed. The timeline stays where it is. With none
    // of its frames to be replaced (count 0), the sounds handed over start in the next frames rendered.
    int remix(int count, float* frames);
    // Whether the device calls remix() soon after sounds are handed over (any thread). While it
    // does, render() leaves the sounds handed over that are late for the frames it renders to the
    // remix, which puts them into earlier frames, for up to remixWaitFrames of rendering.
    void setRemixExpected(bool expected) { m_remixExpected = expected; }
    bool remixExpected() const { return m_remixExpected.load(); }
    // Whether render() leaves the sounds asked for as soon as possible handed over (any thread): for
    // a device that has not told yet where it plays. A sound started then would be heard at a moment
    // not known, after a sink that renders far ahead perhaps together with one asked for much later.
    void setHoldingNewSounds(bool holding) { m_holdingNewSounds = holding; }

    // The first frame not yet rendered: the earliest frame a sound handed over now can start on.
    qint64 nextFrame() const { return m_nextFrame.load(); }
    // Sounds handed over that have not ended: waiting for their frame, or sounding.
    int soundCount() const { return m_soundCount.load(); }

    // Leaves values up to the knee alone and bends louder ones below full scale, keeping the sign.
    static float softClip(float value);

private:
    static constexpr qint64 noFade = std::numeric_limits<qint64>::max();

    struct Voice
    {
        std::shared_ptr<const DecodedSample> sample;
        qint64 startFrame;
        float gain;
        bool asSoonAsPossible;
        qint64 askedAtFrame;
        bool waited = false;       // held back until the output could play it
        qint64 fadeFrom = noFade;  // where it starts to fade out

        bool operator==(const Voice& other) const
        {
            return sample == other.sample && startFrame == other.startFrame && gain == other.gain
                   && asSoonAsPossible == other.asSoonAsPossible && askedAtFrame == other.askedAtFrame;
        }
    };

    struct HandedOver
    {
        Sound sound;
        qint64 atFrame;              // the timeline's next frame when it was handed over
        qint64 askedAtFrame;         // the frame heard when it was asked for
        bool noRemixComing = false;  // a remix found no frame to put it into
        bool waited = false;         // held back until the output could play it
    };

    // Takes the sounds handed over as voices, each starting on its frame or on firstFrame, whichever
    // is later, except those for which waits(handed over) holds: they stay handed over.
    template <typename Waits>
    std::vector<Voice> takeHandedOverUnless(qint64 firstFrame, Waits waits);
    // The voice of a sound handed over, starting on its frame or on firstFrame, whichever is later.
    static Voice voiceOf(const HandedOver& handedOver, qint64 firstFrame);
    // Drops the sounds asked for as soon as possible that a later hand-over supersedes (the hand-over
    // lock held); returns how many.
    int dropSuperseded();
    // Takes the voices asked for as soon as possible that started on frames the device has not taken
    // yet (from firstHeld on) out of the frames rendered and of those to come, where one of the voices
    // due now supersedes them. Returns the first frame whose sum changed, or the timeline's next frame.
    qint64 dropUnheardSupersededBy(const std::vector<Voice>& due, qint64 firstHeld);
    // Fades out, from the given frame on, the sounding voices that waited for the output and that one of
    // the later voices asked for as soon as possible supersedes, where it would start closer behind them
    // than they were asked apart; those later voices then start once the fade is over. Whether any fades.
    bool fadeOutWaitedSupersededBy(std::vector<Voice>& later, qint64 from);
    // Keeps the voices asked for as soon as possible among these, for dropUnheardSupersededBy().
    void noteUnheard(const std::vector<Voice>& voices);
    // Takes the sounds handed over as voices, each starting on its frame or on firstFrame,
    // whichever is later; those late for firstFrame are left to an expected remix for a while, and
    // those asked for as soon as possible are left while new sounds are held.
    void takeHandedOver(qint64 firstFrame, bool leaveLateToRemix, bool holdNew);
    // Moves a voice under way later by count frames, so it goes on from where it was.
    static void carryOn(Voice& voice, qint64 count);
    // Adds the voice's frames from one frame up to another to the history (sign 1), or takes them out (-1).
    void addToHistory(const Voice& voice, qint64 from, qint64 to, float sign);
    // Keeps the sums of the frames just rendered (before the clipping) for remix().
    void remember(const float* sums, qint64 firstFrame, int count);
    // Mixes the voices into a block of count frames from firstFrame on; returns how many ended within it.
    int mixVoices(qint64 firstFrame, float* frames, int count);
    // The frame after the voice's last one, its fade included.
    static qint64 endOf(const Voice& voice);
    // Adds the part of the voice that falls into the block; true when the voice ends within it.
    static bool mixVoice(const Voice& voice, qint64 firstFrame, float* frames, int count);
    // Calls use(frame, left, right) for each frame of the voice from one frame up to another.
    template <typename Use>
    static void eachFrame(const Voice& voice, qint64 from, qint64 to, Use use);

    PriorityInheritingMutex m_handOverMutex;
    std::vector<HandedOver> m_handedOver;
    std::atomic<bool> m_remixExpected{false};
    std::atomic<bool> m_holdingNewSounds{false};
    std::vector<Voice> m_voices;  // only the pulling thread touches these, the unheard and the history
    // Voices asked for as soon as possible, as they started: a later one may replace them while the
    // device has taken none of their frames (a server that takes nothing for a while still lets its
    // stream replace what it holds).
    std::vector<Voice> m_unheard;
    // The unclipped sums of the last frames rendered, frame f at f % remixableFrames.
    std::vector<float> m_history = std::vector<float>(size_t(remixableFrames) * channels);
    // The first frame from which on every frame rendered is in the history.
    qint64 m_historyFrom = 0;
    std::atomic<qint64> m_nextFrame{0};
    std::atomic<int> m_soundCount{0};
};

}  // namespace QMMultiMedia
