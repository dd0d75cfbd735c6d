#include <QMMultiMedia/engine/AudioMixer.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace QMMultiMedia {

void AudioMixer::add(std::vector<Sound> sounds)
{
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(),
                                [](const Sound& sound) { return !sound.sample || sound.sample->isEmpty(); }),
                 sounds.end());
    if (sounds.empty())
        return;
    const qint64 atFrame = m_nextFrame.load();
    std::lock_guard<std::mutex> lock(m_handOverMutex);
    m_soundCount += int(sounds.size());
    for (Sound& sound : sounds)
        m_handedOver.push_back(HandedOver{std::move(sound), atFrame});
}

template <typename Waits>
std::vector<AudioMixer::Voice> AudioMixer::takeHandedOverUnless(qint64 firstFrame, Waits waits)
{
    std::vector<Voice> taken;
    std::vector<HandedOver> left;
    std::lock_guard<std::mutex> lock(m_handOverMutex);
    for (HandedOver& handedOver : m_handedOver) {
        const Sound& sound = handedOver.sound;
        if (waits(handedOver))
            left.push_back(std::move(handedOver));
        else
            taken.push_back(Voice{sound.sample, std::max(sound.startFrame, firstFrame), sound.gain});
    }
    m_handedOver.swap(left);
    return taken;
}

void AudioMixer::takeHandedOver(qint64 firstFrame, bool leaveLateToRemix)
{
    std::vector<Voice> taken = takeHandedOverUnless(firstFrame, [&](const HandedOver& handedOver) {
        const bool late = handedOver.sound.startFrame < firstFrame;
        return leaveLateToRemix && late && firstFrame - handedOver.atFrame < remixWaitFrames;
    });
    m_voices.insert(m_voices.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
}

bool AudioMixer::mixVoice(const Voice& voice, qint64 firstFrame, float* frames, int count)
{
    const DecodedSample& sample = *voice.sample;
    const qint64 endFrame = voice.startFrame + sample.frames();
    const qint64 from = std::max(voice.startFrame, firstFrame);
    const qint64 to = std::min(endFrame, firstFrame + count);
    for (qint64 frame = from; frame < to; ++frame) {
        float* out = frames + (frame - firstFrame) * channels;
        const size_t at = size_t(frame - voice.startFrame) * size_t(sample.channels);
        const float left = sample.samples[at] * voice.gain;
        const float right = sample.channels > 1 ? sample.samples[at + 1] * voice.gain : left;
        out[0] += left;
        out[1] += right;
    }
    return endFrame <= firstFrame + count;
}

void AudioMixer::render(float* frames, int count)
{
    if (count <= 0)
        return;
    const qint64 firstFrame = m_nextFrame.load();
    takeHandedOver(firstFrame, m_remixExpected.load());
    std::fill(frames, frames + qint64(count) * channels, 0.0f);
    const int ended = mixVoices(firstFrame, frames, count);
    remember(frames, firstFrame, count);
    for (qint64 i = 0; i < qint64(count) * channels; ++i)
        frames[i] = softClip(frames[i]);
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
    constexpr int block = 1024;
    m_scratch.resize(size_t(block) * channels);
    for (qint64 left = count; left > 0;) {
        const int frames = int(std::min<qint64>(left, block));
        const qint64 firstFrame = m_nextFrame.load();
        std::vector<Voice> taken = takeHandedOverUnless(
            firstFrame, [](const HandedOver& handedOver) { return handedOver.sound.startFrame == asSoonAsPossible; });
        m_voices.insert(m_voices.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
        m_soundCount -= mixVoices(firstFrame, m_scratch.data(), frames);
        m_nextFrame = firstFrame + frames;
        left -= frames;
    }
    // Frames passed were never given to a device.
    m_historyFrom = std::max(m_historyFrom, m_nextFrame.load());
}

void AudioMixer::skip(qint64 count)
{
    if (count <= 0)
        return;
    const qint64 firstFrame = m_nextFrame.load();
    takeHandedOver(firstFrame, false);
    const qint64 resumeFrame = firstFrame + count;
    for (Voice& voice : m_voices) {
        if (voice.startFrame < firstFrame)
            voice.startFrame += count;
        else
            voice.startFrame = std::max(voice.startFrame, resumeFrame);
    }
    m_nextFrame = resumeFrame;
    // The frames skipped were never rendered.
    m_historyFrom = resumeFrame;
}

void AudioMixer::remember(const float* sums, qint64 firstFrame, int count)
{
    for (int frame = 0; frame < count; ++frame) {
        const size_t at = size_t((firstFrame + frame) % remixableFrames) * channels;
        std::copy_n(sums + frame * channels, channels, m_history.begin() + qint64(at));
    }
    m_historyFrom = std::max(m_historyFrom, firstFrame + count - remixableFrames);
}

int AudioMixer::remix(int count, float* frames)
{
    const qint64 nextFrame = m_nextFrame.load();
    const qint64 firstFrame = std::max({nextFrame - count, nextFrame - remixableFrames, m_historyFrom});
    if (firstFrame >= nextFrame)
        return 0;
    const std::vector<Voice> due = takeHandedOverUnless(
        firstFrame, [nextFrame](const HandedOver& handedOver) { return handedOver.sound.startFrame >= nextFrame; });
    if (due.empty())
        return 0;
    const qint64 changedFrom =
        std::min_element(due.begin(), due.end(), [](const Voice& a, const Voice& b) {
            return a.startFrame < b.startFrame;
        })->startFrame;
    const int changed = int(nextFrame - changedFrom);
    std::fill(frames, frames + qint64(changed) * channels, 0.0f);
    int ended = 0;
    for (const Voice& voice : due) {
        if (mixVoice(voice, changedFrom, frames, changed))
            ++ended;
        else
            m_voices.push_back(voice);
    }
    for (int frame = 0; frame < changed; ++frame) {
        const size_t at = size_t((changedFrom + frame) % remixableFrames) * channels;
        for (int channel = 0; channel < channels; ++channel) {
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
    return std::copysign(clipKnee + headroom * std::tanh((magnitude - clipKnee) / headroom), value);
}

}  // namespace QMMultiMedia
