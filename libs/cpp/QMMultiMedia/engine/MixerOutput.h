#pragma once

namespace QMMultiMedia {

class AudioMixer;

// Where a mixer's stream goes: something that pulls its frames at the pace of a clock.
class MixerOutput
{
public:
    virtual ~MixerOutput() = default;

    // Sounds were handed to the mixer: pull its stream from now on, unless already pulling.
    virtual void wake(AudioMixer& mixer) = 0;
    // Whether a sound device hears the stream now (an output may pull silently without one).
    virtual bool isAudible() const { return false; }
};

}  // namespace QMMultiMedia
