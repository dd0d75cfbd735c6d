#include <QMMultiMedia/NativeAudioPlayerInternal.h>

namespace QMMultiMedia {

NativeAudioPlayerInternal::NativeAudioPlayerInternal(QObject* parent)
    : QObject(parent), m_mediaPlayer(new QMediaPlayer(this))
{
    connect(m_mediaPlayer, SIGNAL(positionChanged(qint64)), this, SIGNAL(positionChanged(qlonglong)));
    connect(m_mediaPlayer, SIGNAL(durationChanged(qint64)), this, SLOT(setDuration(qlonglong)));
    connect(m_mediaPlayer, SIGNAL(durationChanged(qint64)), this, SIGNAL(durationChanged(qlonglong)));
    connect(m_mediaPlayer, SIGNAL(mediaStatusChanged(QMediaPlayer::MediaStatus)), this,
            SLOT(slotMediaStatusChanged(QMediaPlayer::MediaStatus)));
    connect(m_mediaPlayer, SIGNAL(error(QMediaPlayer::Error)), this, SLOT(slotError(QMediaPlayer::Error)));
}

void NativeAudioPlayerInternal::setDuration(qlonglong n)
{
    m_duration = n;
}

void NativeAudioPlayerInternal::setPosition(qlonglong n)
{
    m_mediaPlayer->setPosition(n);
}

void NativeAudioPlayerInternal::setVolume(int n)
{
    m_mediaPlayer->setVolume(qMin(n, 100));
}

void NativeAudioPlayerInternal::slotMediaStatusChanged(QMediaPlayer::MediaStatus mst)
{
    if (mst == QMediaPlayer::EndOfMedia)
        emit finished();
    else if (mst == QMediaPlayer::InvalidMedia)
        emit failed();
}

void NativeAudioPlayerInternal::slotError(QMediaPlayer::Error error)
{
    if (error != QMediaPlayer::NoError)
        emit failed();
}

}  // namespace QMMultiMedia
