#pragma once

#include <QMMultiMedia/engine/AudioMixer.h>

namespace QMMultiMedia {

// Where a mixer's stream goes: something that pulls its frames at the pace of a clock.
class MixerOutput
{
public:
    virtual ~MixerOutput() = default;

    // Sounds were handed to the mixer: pull its stream from now on, unless already pulling.
    virtual void wake(AudioMixer& mixer) = 0;
    // Gets ready to be heard before any sound, without waiting for it: an output with a device of its
    // own has it reach its server and make its stream ahead of the first sound, which then only
    // resumes it. Nothing otherwise.
    virtual void prepare() {}
    // A sound is asked for, to be handed to the mixer within this turn of the event loop or once it
    // is decoded: an output whose device failed tries it again for the sound.
    virtual void soundAsked() {}
    // Whether a sound device hears the stream now (an output may pull silently without one).
    virtual bool isAudible() const { return false; }
    // Whether a sound asked for now is to be heard on its frame: a device hears the stream, or is
    // being opened or will be opened for it, and the last one did not fail or is about to be tried
    // again for a sound just asked for.
    virtual bool willHearNewSounds() const { return isAudible(); }
    // The frame of the mixer's timeline heard now. An output without a device of its own hears
    // each frame as it is rendered.
    virtual qint64 heardFrame(const AudioMixer& mixer) const { return mixer.nextFrame(); }
    // The earliest frame on which a sound asked for now can be heard.
    virtual qint64 earliestFrame(const AudioMixer& mixer) const { return mixer.nextFrame(); }
    // How many frames later than heardFrame() promised a frame of the timeline is heard, as far as the
    // device has told (one it was handed before it said that it plays later). False while it cannot
    // tell yet (a device just started has not said where it plays): the frame may be heard later.
    virtual bool heardLateBy(qint64 /*frame*/, qint64* late) const
    {
        *late = 0;
        return true;
    }
};

}  // namespace QMMultiMedia
