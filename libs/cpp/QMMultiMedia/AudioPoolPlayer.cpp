#include <QMMultiMedia/AudioPoolPlayer.h>

#include <QMMultiMedia/NativeAudioPlayer.h>
#include <QMMultiMedia/engine/AudioEngine.h>

namespace QMMultiMedia {

namespace {
AudioPoolPlayer* poolPlayerInstance = nullptr;
constexpr int loudest = 100;
}  // namespace

AudioPoolPlayer* AudioPoolPlayer::instance()
{
    // Never destroyed: samples may still sound while the program shuts down.
    if (!poolPlayerInstance)
        poolPlayerInstance = new AudioPoolPlayer;
    return poolPlayerInstance;
}

void AudioPoolPlayer::setVolume(int volume)
{
    m_volume = volume;
}

void AudioPoolPlayer::play(const QString& path)
{
    if (m_playObserver)
        m_playObserver(NativeAudioPlayer::absolutePath(path));
    AudioEngine::instance()->play(path, double(qBound(0, m_volume, loudest)) / loudest);
}

}  // namespace QMMultiMedia
