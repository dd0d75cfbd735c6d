#include <QMMultiMedia/engine/AudioMixer.h>

#include <algorithm>
#include <cmath>

namespace QMMultiMedia {

void AudioMixer::add(std::vector<Sound> sounds)
{
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(),
                                [](const Sound& sound) { return !sound.sample || sound.sample->isEmpty(); }),
                 sounds.end());
    if (sounds.empty())
        return;
    std::lock_guard<std::mutex> lock(m_handOverMutex);
    m_soundCount += int(sounds.size());
    m_handedOver.insert(m_handedOver.end(), std::make_move_iterator(sounds.begin()),
                        std::make_move_iterator(sounds.end()));
}

void AudioMixer::takeHandedOver(qint64 firstFrame)
{
    std::lock_guard<std::mutex> lock(m_handOverMutex);
    for (Sound& sound : m_handedOver) {
        const qint64 start = std::max(sound.startFrame, firstFrame);
        m_voices.push_back(Voice{std::move(sound.sample), start, sound.gain});
    }
    m_handedOver.clear();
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
    takeHandedOver(firstFrame);
    std::fill(frames, frames + qint64(count) * channels, 0.0f);
    int ended = 0;
    for (auto voice = m_voices.begin(); voice != m_voices.end();) {
        if (mixVoice(*voice, firstFrame, frames, count)) {
            voice = m_voices.erase(voice);
            ++ended;
        } else {
            ++voice;
        }
    }
    for (qint64 i = 0; i < qint64(count) * channels; ++i)
        frames[i] = softClip(frames[i]);
    m_nextFrame = firstFrame + count;
    m_soundCount -= ended;
}

void AudioMixer::skip(qint64 count)
{
    if (count <= 0)
        return;
    const qint64 firstFrame = m_nextFrame.load();
    takeHandedOver(firstFrame);
    const qint64 resumeFrame = firstFrame + count;
    for (Voice& voice : m_voices) {
        if (voice.startFrame < firstFrame)
            voice.startFrame += count;
        else
            voice.startFrame = std::max(voice.startFrame, resumeFrame);
    }
    m_nextFrame = resumeFrame;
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
