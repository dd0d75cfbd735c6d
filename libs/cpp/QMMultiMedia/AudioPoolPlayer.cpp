#include <QMMultiMedia/AudioPoolPlayer.h>

#include <QMMultiMedia/AudioPlayersPool.h>
#include <QMMultiMedia/NativeAudioPlayer.h>

namespace QMMultiMedia {

namespace {
AudioPoolPlayer* poolPlayerInstance = nullptr;
}

AudioPoolPlayer::AudioPoolPlayer() : m_pool(new AudioPlayersPool(-1, nullptr)) {}

AudioPoolPlayer* AudioPoolPlayer::instance()
{
    // Never destroyed: samples may still sound while the program shuts down.
    if (!poolPlayerInstance)
        poolPlayerInstance = new AudioPoolPlayer;
    return poolPlayerInstance;
}

void AudioPoolPlayer::setVolume(int volume)
{
    m_pool->setVolume(volume);
}

int AudioPoolPlayer::volume() const
{
    return m_pool->volume();
}

void AudioPoolPlayer::play(const QString& path)
{
    if (m_playObserver)
        m_playObserver(NativeAudioPlayer::absolutePath(path));
    m_pool->play(path);
}

}  // namespace QMMultiMedia
