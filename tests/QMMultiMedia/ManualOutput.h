#pragma once

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/AudioMixer.h>
#include <QMMultiMedia/engine/MixerOutput.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <vector>

// An output that pulls nothing by itself: the test renders the mixer's stream when it wants to
// look at it, frame by frame.
class ManualOutput : public QMMultiMedia::MixerOutput
{
public:
    void wake(QMMultiMedia::AudioMixer&) override { ++m_wakes; }
    int wakes() const { return m_wakes; }

private:
    int m_wakes = 0;
};

// The next frames of a mixer's stream, left and right interleaved.
inline std::vector<float> renderFrames(QMMultiMedia::AudioMixer& mixer, int frames)
{
    std::vector<float> stream(size_t(frames) * QMMultiMedia::AudioMixer::channels);
    mixer.render(stream.data(), frames);
    return stream;
}

// Renders the stream in short blocks, as a device would, while the engine hands the sounds over,
// and on until every sound has ended (or the time is up). Returns all it rendered.
inline std::vector<float> renderLikeADevice(QMMultiMedia::AudioEngine& engine, int timeoutMs)
{
    std::vector<float> stream;
    const QDeadlineTimer deadline(timeoutMs);
    while (engine.activeSounds() > 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const std::vector<float> block = renderFrames(engine.mixer(), 64);
        stream.insert(stream.end(), block.begin(), block.end());
    }
    return stream;
}
