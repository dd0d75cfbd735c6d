/*
 * Mixes decoded samples into one interleaved stereo stream on a timeline of frames. Sounds queue
 * up in add() under a mutex; render(), pass() and remix() then take those due out of the queue as
 * voices, which the pulling thread keeps without a lock. A voice's place in its sample is the
 * frame less its start frame, so nothing is advanced per voice and changing the start frame shifts
 * its playback. The sums before clipping stay in a ring, so remix() can add or subtract one voice
 * in frames already rendered and clip them anew.
 */
#include <QMMultiMedia/engine/AudioMixer.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace QMMultiMedia {

namespace {

// The latest frame at which one of the picked sounds was asked for, if any was picked.
template <typename Sounds, typename Picks>
std::optional<qint64> latestAskedAt(const Sounds& sounds, Picks picks)
{
    std::optional<qint64> latest;
    for (const auto& sound : sounds) {
        if (picks(sound))
            latest = std::max(latest.value_or(sound.askedAtFrame), sound.askedAtFrame);
    }
    return latest;
}

}  // namespace

void AudioMixer::add(std::vector<Sound> sounds, qint64 askedAtFrame)
{
    // The mixing code dereferences the sample without a check, so null ones must not get past
    // here; neither they nor empty ones enter the sound count.
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(),
                                [](const Sound& sound) { return !sound.sample || sound.sample->isEmpty(); }),
                 sounds.end());
    if (sounds.empty())
        return;
    // Read under the lock: a thread held up between reading and handing over would otherwise give
    // its sounds a frame long past, and they would be taken for superseded by those handed over after.
    std::lock_guard<PriorityInheritingMutex> lock(m_handOverMutex);
    const qint64 atFrame = m_nextFrame.load();
    const qint64 askedAt = askedAtFrame == asSoonAsPossible ? atFrame : askedAtFrame;
    // Counted before the lock is released: once the pulling thread can take the sounds, it may
    // also subtract them.
    m_soundCount += int(sounds.size());
    for (Sound& sound : sounds)
        m_handedOver.push_back(HandedOver{std::move(sound), atFrame, askedAt});
}

// With sounds asked for at 1000, 2000 and 2400, the limit is 2400 - 1323 = 1077, so only the first
// is dropped. Sounds placed on a frame of their own neither set the limit nor fall under it.
int AudioMixer::dropSuperseded()
{
    const auto asSoonAsPossibleSound = [](const HandedOver& handedOver) {
        return handedOver.sound.startFrame == asSoonAsPossible;
    };
    const std::optional<qint64> latest = latestAskedAt(m_handedOver, asSoonAsPossibleSound);
    if (!latest)
        return 0;
    const qint64 supersededBefore = *latest - supersededAfterFrames;
    const auto superseded = std::remove_if(m_handedOver.begin(), m_handedOver.end(), [&](const HandedOver& handedOver) {
        return asSoonAsPossibleSound(handedOver) && handedOver.askedAtFrame < supersededBefore;
    });
    const int dropped = int(std::distance(superseded, m_handedOver.end()));
    m_handedOver.erase(superseded, m_handedOver.end());
    return dropped;
}

// Superseded sounds go first, so waits() never sees them. The rest are split in one pass under the
// lock, both parts in hand-over order. The count falls only by those dropped; a voice taken still
// counts. waits() may get the entry by mutable reference and mark it for the next attempt.
template <typename Waits>
std::vector<AudioMixer::Voice> AudioMixer::takeHandedOverUnless(qint64 firstFrame, Waits waits)
{
    std::vector<Voice> taken;
    std::vector<HandedOver> left;
    std::lock_guard<PriorityInheritingMutex> lock(m_handOverMutex);
    m_soundCount -= dropSuperseded();
    for (HandedOver& handedOver : m_handedOver) {
        if (waits(handedOver))
            left.push_back(std::move(handedOver));
        else
            taken.push_back(voiceOf(handedOver, firstFrame));
    }
    m_handedOver.swap(left);
    return taken;
}

AudioMixer::Voice AudioMixer::voiceOf(const HandedOver& handedOver, qint64 firstFrame)
{
    const Sound& sound = handedOver.sound;
    // asSoonAsPossible is -1 and so loses to firstFrame. With firstFrame 4800, a sound placed on
    // 5000 keeps its frame and one placed on 4000 starts at 4800.
    const qint64 startFrame = std::max(sound.startFrame, firstFrame);
    // Placed on a frame the timeline took for heard before it was even asked for: the output stood
    // still meanwhile, and plays on from where it stopped, so the sound waited for it.
    const bool outputStoodStill = startFrame < handedOver.askedAtFrame;
    // The start frame no longer tells whether the sound was asked for as soon as possible, so a
    // flag carries that on for the superseding rules.
    return Voice{sound.sample,
                 startFrame,
                 sound.gain,
                 sound.startFrame == asSoonAsPossible,
                 handedOver.askedAtFrame,
                 handedOver.waited || outputStoodStill};
}

void AudioMixer::takeHandedOver(qint64 firstFrame, bool leaveLateToRemix, bool holdNew)
{
    std::vector<Voice> taken = takeHandedOverUnless(firstFrame, [&](HandedOver& handedOver) {
        // Checked before the waiting limit, so holding lasts as long as the setting does, even
        // past remixWaitFrames.
        if (holdNew && handedOver.sound.startFrame == asSoonAsPossible) {
            handedOver.waited = true;
            return true;
        }
        // Sounds asked for as soon as possible count as late too, as -1 is below firstFrame.
        // Handed over at 10000 with blocks of 1024, one is left at 10000, 11024 and 12048 (2048
        // frames waited) and taken at 13072 (3072, over the 2205 allowed).
        const bool late = handedOver.sound.startFrame < firstFrame;
        const bool leftToRemix =
            leaveLateToRemix && late && !handedOver.noRemixComing && firstFrame - handedOver.atFrame < remixWaitFrames;
        // Should the remix not come, it starts after the frames rendered meanwhile.
        handedOver.waited = handedOver.waited || leftToRemix;
        return leftToRemix;
    });
    // Those started earlier can no longer be replaced.
    m_unheard.erase(
        std::remove_if(m_unheard.begin(), m_unheard.end(),
                       [firstFrame](const Voice& voice) { return voice.startFrame < firstFrame - remixableFrames; }),
        m_unheard.end());
    // This may move the start frames of the new voices, so it comes before they are copied: the
    // entries in m_unheard and m_voices are matched by start frame later.
    fadeOutWaitedSupersededBy(taken, firstFrame);
    noteUnheard(taken);
    m_voices.insert(m_voices.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
}

void AudioMixer::noteUnheard(const std::vector<Voice>& voices)
{
    std::copy_if(voices.begin(), voices.end(), std::back_inserter(m_unheard),
                 [](const Voice& voice) { return voice.asSoonAsPossible; });
}

qint64 AudioMixer::dropUnheardSupersededBy(const std::vector<Voice>& due, qint64 firstHeld)
{
    const qint64 nextFrame = m_nextFrame.load();
    // The device has taken frames of these: they are heard.
    m_unheard.erase(std::remove_if(m_unheard.begin(), m_unheard.end(),
                                   [firstHeld](const Voice& voice) { return voice.startFrame < firstHeld; }),
                    m_unheard.end());
    // Without a voice asked for as soon as possible among those due, there is no latest and the
    // partition below keeps everything.
    const std::optional<qint64> latest = latestAskedAt(due, [](const Voice& voice) { return voice.asSoonAsPossible; });
    const auto superseded = std::stable_partition(m_unheard.begin(), m_unheard.end(), [&](const Voice& voice) {
        return !latest || voice.askedAtFrame >= *latest - supersededAfterFrames;
    });
    // Starts at the timeline's end, which stands for no change, and moves back to the earliest
    // voice taken out.
    qint64 changedFrom = nextFrame;
    for (auto voice = superseded; voice != m_unheard.end(); ++voice) {
        addToHistory(*voice, voice->startFrame, nextFrame, -1.0f);
        changedFrom = std::min(changedFrom, voice->startFrame);
        // A short voice may have ended in the rendered frames. It is then gone from m_voices and
        // from the count already, and only its part of the history had to be removed.
        const auto sounding = std::find(m_voices.begin(), m_voices.end(), *voice);
        if (sounding != m_voices.end()) {
            m_voices.erase(sounding);
            --m_soundCount;
        }
    }
    m_unheard.erase(superseded, m_unheard.end());
    return changedFrom;
}

bool AudioMixer::fadeOutWaitedSupersededBy(std::vector<Voice>& later, qint64 from)
{
    const std::optional<qint64> latest =
        latestAskedAt(later, [](const Voice& voice) { return voice.asSoonAsPossible; });
    if (!latest)
        return false;
    // Each sound starts some while after it was asked for; one that waited for the output, much later.
    // The latest would start here: one that started later after its asking, by more than sounds asked
    // for together may be apart, is superseded by it and would be heard too close before it.
    const qint64 latestLateBy = from - *latest;
    // From render(), the given frame equals nextFrame, so the history updates below cover no
    // frames; from remix() it lies earlier and they rewrite the frames in between.
    const qint64 nextFrame = m_nextFrame.load();
    // With from at 10000 and the latest asked for at 9500, the latest is 500 late. A waiting voice
    // asked for at 4000 and started at 9000 is 5000 late, more than 500 + 1323, so it fades.
    const auto fades = [&](const Voice& voice) {
        return voice.waited && voice.asSoonAsPossible && voice.fadeFrom == noFade && voice.startFrame < from
               && endOf(voice) > from && voice.startFrame - voice.askedAtFrame > latestLateBy + supersededAfterFrames;
    };
    // The order matters: the tail is subtracted at full gain while fadeFrom is still unset, then
    // added back with the fade, which also shortens it.
    const auto fadeOut = [&](Voice& voice) {
        addToHistory(voice, from, nextFrame, -1.0f);
        voice.fadeFrom = from;
        addToHistory(voice, from, nextFrame, 1.0f);
    };
    bool faded = false;
    for (Voice& voice : m_voices) {
        if (!fades(voice))
            continue;
        // The copy in m_unheard has no fade set, so leaving it there would let the second pass
        // below fade the same voice again and subtract its tail twice.
        m_unheard.erase(std::remove(m_unheard.begin(), m_unheard.end(), voice), m_unheard.end());
        fadeOut(voice);
        faded = true;
    }
    // A short one may have ended in the frames rendered already, which the device still holds from
    // the given frame on: only those frames are faded.
    const auto endedInHeldFrames =
        std::partition(m_unheard.begin(), m_unheard.end(), [&](const Voice& voice) { return !fades(voice); });
    for (auto voice = endedInHeldFrames; voice != m_unheard.end(); ++voice)
        fadeOut(*voice);
    faded = faded || endedInHeldFrames != m_unheard.end();
    m_unheard.erase(endedInHeldFrames, m_unheard.end());
    if (faded) {
        // Sounds placed on a frame of their own keep it; only those asked for as soon as possible
        // make room for the fade.
        for (Voice& voice : later) {
            if (voice.asSoonAsPossible)
                voice.startFrame = std::max(voice.startFrame, from + supersededFadeFrames);
        }
    }
    return faded;
}

// The range must lie within the frames the ring still holds, since an older frame shares its slot
// with a newer one: frame 20000 uses slot 3616, as frame 3616 did.
void AudioMixer::addToHistory(const Voice& voice, qint64 from, qint64 to, float sign)
{
    eachFrame(voice, from, to, [this, sign](qint64 frame, float left, float right) {
        float* sum = m_history.data() + size_t(frame % remixableFrames) * channels;
        sum[0] += sign * left;
        sum[1] += sign * right;
    });
}

// A voice from 1000 with 44100 frames ends at 45100; fading from 5000, it ends at 5441. noFade is
// tested first, as adding the fade length to it would overflow.
qint64 AudioMixer::endOf(const Voice& voice)
{
    const qint64 end = voice.startFrame + voice.sample->frames();
    return voice.fadeFrom == noFade ? end : std::min(end, voice.fadeFrom + supersededFadeFrames);
}

template <typename Use>
void AudioMixer::eachFrame(const Voice& voice, qint64 from, qint64 to, Use use)
{
    const DecodedSample& sample = *voice.sample;
    const qint64 first = std::max(voice.startFrame, from);
    const qint64 last = std::min(endOf(voice), to);
    for (qint64 frame = first; frame < last; ++frame) {
        const size_t at = size_t(frame - voice.startFrame) * size_t(sample.channels);
        // The fade begins at 441/441 on fadeFrom and falls to 1/441 on its last frame, after which
        // endOf() stops the loop.
        const float fadeLeft =
            frame < voice.fadeFrom ? 1.0f : float(voice.fadeFrom + supersededFadeFrames - frame) / supersededFadeFrames;
        const float gain = voice.gain * fadeLeft;
        const float left = sample.samples[at] * gain;
        // A mono sample goes to both sides; of more than two channels, only the first two are
        // heard.
        const float right = sample.channels > 1 ? sample.samples[at + 1] * gain : left;
        use(frame, left, right);
    }
}

bool AudioMixer::mixVoice(const Voice& voice, qint64 firstFrame, float* frames, int count)
{
    eachFrame(voice, firstFrame, firstFrame + count, [frames, firstFrame](qint64 frame, float left, float right) {
        float* out = frames + (frame - firstFrame) * channels;
        out[0] += left;
        out[1] += right;
    });
    // A voice that starts after the block adds nothing and gives false, so it stays in the list
    // until its frame comes.
    return endOf(voice) <= firstFrame + count;
}

void AudioMixer::render(float* frames, int count)
{
    if (count <= 0)
        return;
    const qint64 firstFrame = m_nextFrame.load();
    takeHandedOver(firstFrame, m_remixExpected.load(), m_holdingNewSounds.load());
    std::fill(frames, frames + qint64(count) * channels, 0.0f);
    const int ended = mixVoices(firstFrame, frames, count);
    // The sums are kept before softClip() bends them: remix() adds to and subtracts from them,
    // which works only on plain sums.
    remember(frames, firstFrame, count);
    for (qint64 i = 0; i < qint64(count) * channels; ++i)
        frames[i] = softClip(frames[i]);
    // Until this store, add() still reads the block's first frame, so sounds handed over during
    // mixing count their wait from there.
    m_nextFrame = firstFrame + count;
    m_soundCount -= ended;
}

int AudioMixer::mixVoices(qint64 firstFrame, float* frames, int count)
{
    int ended = 0;
    for (auto voice = m_voices.begin(); voice != m_voices.end();) {
        if (mixVoice(*voice, firstFrame, frames, count)) {
            voice = m_voices.erase(voice);
            ++ended;
        } else {
            ++voice;
        }
    }
    return ended;
}

void AudioMixer::pass(qint64 count)
{
    if (count <= 0)
        return;
    const qint64 firstFrame = m_nextFrame.load();
    const qint64 endFrame = firstFrame + count;
    // Those asked for as soon as possible wait across the frames nobody hears.
    std::vector<Voice> taken = takeHandedOverUnless(firstFrame, [](HandedOver& handedOver) {
        // Placed sounds are all taken, even those beyond the passed frames, and wait among the
        // voices for their frame.
        if (handedOver.sound.startFrame != asSoonAsPossible)
            return false;
        handedOver.waited = true;
        return true;
    });
    // One that waited for the output and is under way was heard only from where the device played on:
    // it carries on from there, later than placed by the frames passed, as a later sound can tell.
    for (Voice& voice : m_voices) {
        if (voice.waited && voice.asSoonAsPossible && voice.startFrame < firstFrame)
            carryOn(voice, count);
    }
    m_voices.insert(m_voices.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    const auto over = std::remove_if(m_voices.begin(), m_voices.end(),
                                     [endFrame](const Voice& voice) { return endOf(voice) <= endFrame; });
    m_soundCount -= int(std::distance(over, m_voices.end()));
    m_voices.erase(over, m_voices.end());
    m_nextFrame = endFrame;
    // Frames passed were never given to a device, and none before them can be replaced any more.
    m_historyFrom = std::max(m_historyFrom, endFrame);
    // With none of the rendered frames replaceable, no started voice can be taken back either.
    m_unheard.clear();
}

void AudioMixer::skip(qint64 count)
{
    if (count <= 0)
        return;
    const qint64 firstFrame = m_nextFrame.load();
    for (Voice& voice : m_voices) {
        if (voice.startFrame < firstFrame)
            carryOn(voice, count);
    }
    pass(count);
}

// At frame 3000, a voice started at 1000 is 2000 frames into its sample; moved by 500, it is at
// that same place at frame 3500. A fade has to move along to keep its place in the sound.
void AudioMixer::carryOn(Voice& voice, qint64 count)
{
    voice.startFrame += count;
    if (voice.fadeFrom != noFade)
        voice.fadeFrom += count;
}

void AudioMixer::endSoundsStartedFrom(qint64 frame, qint64 askedAgainFrom)
{
    const qint64 nextFrame = m_nextFrame.load();
    // Voices placed on nextFrame or later have not begun and are left alone.
    const auto startedFrom = [frame, nextFrame](const Voice& voice) {
        return voice.startFrame >= frame && voice.startFrame < nextFrame;
    };
    const auto ended = std::stable_partition(m_voices.begin(), m_voices.end(),
                                             [&](const Voice& voice) { return !startedFrom(voice); });
    // These return to the queue as waiting sounds with their original asking frame, so the
    // superseding rules still see how old they are, while their wait for a remix counts anew from
    // nextFrame.
    std::vector<HandedOver> again;
    for (auto voice = ended; voice != m_voices.end(); ++voice) {
        // One fading out gave way to a later sound: it does not start again.
        if (voice->asSoonAsPossible && voice->askedAtFrame >= askedAgainFrom && voice->fadeFrom == noFade)
            again.push_back(HandedOver{Sound{voice->sample, asSoonAsPossible, voice->gain}, nextFrame,
                                       voice->askedAtFrame, false, true});
    }
    m_soundCount -= int(std::distance(ended, m_voices.end()));
    m_voices.erase(ended, m_voices.end());
    if (!again.empty()) {
        std::lock_guard<PriorityInheritingMutex> lock(m_handOverMutex);
        m_soundCount += int(again.size());
        m_handedOver.insert(m_handedOver.end(), std::make_move_iterator(again.begin()),
                            std::make_move_iterator(again.end()));
    }
    m_unheard.erase(std::remove_if(m_unheard.begin(), m_unheard.end(), startedFrom), m_unheard.end());
}

void AudioMixer::remember(const float* sums, qint64 firstFrame, int count)
{
    for (int frame = 0; frame < count; ++frame) {
        const size_t at = size_t((firstFrame + frame) % remixableFrames) * channels;
        std::copy_n(sums + frame * channels, channels, m_history.begin() + qint64(at));
    }
    // After 20000 frames rendered, the ring reaches back to 3616. The maximum keeps a later limit
    // set by pass().
    m_historyFrom = std::max(m_historyFrom, firstFrame + count - remixableFrames);
}

int AudioMixer::remix(int count, float* frames)
{
    const qint64 nextFrame = m_nextFrame.load();
    // The first frame is bounded by what the device lets go, by the size of the ring, and by the
    // frames the history really covers.
    const qint64 firstFrame = std::max({nextFrame - count, nextFrame - remixableFrames, m_historyFrom});
    if (firstFrame >= nextFrame) {
        // Marking the queued sounds makes the next render() take them at once instead of leaving
        // them for a remix, unless new sounds are held.
        std::lock_guard<PriorityInheritingMutex> lock(m_handOverMutex);
        for (HandedOver& handedOver : m_handedOver)
            handedOver.noRemixComing = true;
        return 0;
    }
    std::vector<Voice> due = takeHandedOverUnless(
        firstFrame, [nextFrame](const HandedOver& handedOver) { return handedOver.sound.startFrame >= nextFrame; });
    if (due.empty())
        return 0;
    // Fading comes first because it can push back the start frames of the due voices, which the
    // earliest start and the copies in m_unheard below depend on.
    const bool faded = fadeOutWaitedSupersededBy(due, firstFrame);
    qint64 changedFrom = dropUnheardSupersededBy(due, firstFrame);
    if (faded)
        changedFrom = std::min(changedFrom, firstFrame);
    const qint64 firstDue = std::min_element(due.begin(), due.end(), [](const Voice& a, const Voice& b) {
                                return a.startFrame < b.startFrame;
                            })->startFrame;
    changedFrom = std::min(changedFrom, firstDue);
    noteUnheard(due);
    // With nextFrame 10000 and count 2000, a sound asked for as soon as possible changes 2000
    // frames, and one placed on 9500 only 500. No change starts before firstFrame, so this never
    // exceeds count.
    const int changed = int(nextFrame - changedFrom);
    std::fill(frames, frames + qint64(changed) * channels, 0.0f);
    int ended = 0;
    // Only the due voices are mixed here, as the history already holds the others. One that
    // outlasts the timeline's end joins m_voices, and render() goes on with it at nextFrame.
    for (const Voice& voice : due) {
        if (mixVoice(voice, changedFrom, frames, changed))
            ++ended;
        else
            m_voices.push_back(voice);
    }
    for (int frame = 0; frame < changed; ++frame) {
        const size_t at = size_t((changedFrom + frame) % remixableFrames) * channels;
        for (int channel = 0; channel < channels; ++channel) {
            // The updated sum goes back unclipped, so a further remix can build on it; the device
            // gets the clipped value.
            float& sum = m_history[at + size_t(channel)];
            sum += frames[frame * channels + channel];
            frames[frame * channels + channel] = softClip(sum);
        }
    }
    m_soundCount -= ended;
    return changed;
}

float AudioMixer::softClip(float value)
{
    const float magnitude = std::fabs(value);
    if (magnitude <= clipKnee)
        return value;
    const float headroom = 1.0f - clipKnee;
    // The curve leaves the knee with slope 1, so there is no kink: 1.0 becomes 0.9 + 0.1 *
    // tanh(1), about 0.976, and -1.0 becomes about -0.976.
    return std::copysign(clipKnee + headroom * std::tanh((magnitude - clipKnee) / headroom), value);
}

}  // namespace QMMultiMedia
