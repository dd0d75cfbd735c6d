#include <QMMultiMedia/AudioPlayersPool.h>

#include <QMMultiMedia/NativeAudioPlayer.h>

namespace QMMultiMedia {

AudioPlayersPool::AudioPlayersPool(int maxPlayers, QObject* parent) : QObject(parent), m_maxPlayers(maxPlayers)
{
}

NativeAudioPlayer* AudioPlayersPool::createPlayer()
{
    auto* player = new NativeAudioPlayer(nullptr);
    player->setVolume(m_volume);
    m_players.append(player);
    return player;
}

void AudioPlayersPool::play(const QString& path)
{
    if (isLimited()) {
        if (NativeAudioPlayer* player = freePlayer())
            player->play(path);
        return;
    }
    NativeAudioPlayer* player = createPlayer();
    // Connected before play(), so a failure reported at once is not missed either.
    connect(player, SIGNAL(finished()), this, SLOT(slotPlayerFinished()));
    connect(player, SIGNAL(failed()), this, SLOT(slotPlayerFinished()));
    player->play(path);
}

NativeAudioPlayer* AudioPlayersPool::freePlayer()
{
    if (m_players.size() < m_maxPlayers)
        return createPlayer();
    NativeAudioPlayer* free = nullptr;
    for (NativeAudioPlayer* player : qAsConst(m_players)) {
        if (!player->isPlaying())
            free = player;
    }
    return free;
}

void AudioPlayersPool::slotPlayerFinished()
{
    auto* player = qobject_cast<NativeAudioPlayer*>(sender());
    if (!player || !m_players.removeOne(player))
        return;
    // A player that failed may still be reporting; it must not sound or report again.
    player->disconnect(this);
    player->deleteLater();
}

}  // namespace QMMultiMedia
