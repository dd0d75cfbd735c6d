#include <QMMultiMedia/NativeAudioPlayer.h>

#include <QMMultiMedia/NativeAudioPlayerInternal.h>

#include <QFileInfo>
#include <QMediaContent>
#include <QMediaPlayer>

namespace QMMultiMedia {

namespace {

constexpr int startVolume = 50;
constexpr int maximumVolume = 100;

// Toward zero and at most 100; the media player takes anything below 0 as 0, and out-of-range
// or NaN values must not reach the conversion to int.
int truncatedVolume(double v)
{
    if (!(v > 0))
        return 0;
    return v > maximumVolume ? maximumVolume : static_cast<int>(v);
}

}  // namespace

NativeAudioPlayer::NativeAudioPlayer(QObject* parent)
    : QObject(parent), m_internal(new NativeAudioPlayerInternal(this))
{
    m_internal->mediaPlayer()->setVolume(startVolume);
    connect(m_internal, SIGNAL(finished()), this, SIGNAL(finished()));
    connect(m_internal, SIGNAL(failed()), this, SIGNAL(failed()));
    connect(m_internal, SIGNAL(positionChanged(qlonglong)), this, SIGNAL(positionChanged(qlonglong)));
    connect(m_internal, SIGNAL(durationChanged(qlonglong)), this, SIGNAL(durationChanged(qlonglong)));
}

QString NativeAudioPlayer::absolutePath(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QUrl NativeAudioPlayer::localFileUrl(const QString& path)
{
    return QUrl::fromLocalFile(absolutePath(path));
}

void NativeAudioPlayer::setMedia(const QString& path)
{
    m_internal->mediaPlayer()->setMedia(QMediaContent(localFileUrl(path)));
    m_internal->setDuration(-1);
}

void NativeAudioPlayer::play(const QString& path)
{
    setMedia(path);
    // Without media the back end stays silent for good; report that like any other unplayable file.
    if (path.isEmpty())
        QMetaObject::invokeMethod(m_internal, "failed", Qt::QueuedConnection);
    else
        m_internal->mediaPlayer()->play();
}

void NativeAudioPlayer::play()
{
    m_internal->mediaPlayer()->play();
}

void NativeAudioPlayer::setFile(const QString& path)
{
    m_fileName = path;
    setMedia(path);
}

qint64 NativeAudioPlayer::duration() const
{
    return m_internal->duration();
}

void NativeAudioPlayer::setVolume(double v)
{
    m_internal->mediaPlayer()->setVolume(truncatedVolume(v));
}

double NativeAudioPlayer::volume() const
{
    return m_internal->mediaPlayer()->volume();
}

bool NativeAudioPlayer::isMuted() const
{
    return m_internal->mediaPlayer()->volume() <= 0;
}

void NativeAudioPlayer::setMuted(bool on)
{
    if (on) {
        // Muting twice must not forget the volume to come back to.
        if (isMuted())
            return;
        m_mutedVolume = m_internal->mediaPlayer()->volume();
        m_internal->mediaPlayer()->setVolume(0);
    } else {
        m_internal->mediaPlayer()->setVolume(truncatedVolume(m_mutedVolume));
    }
}

void NativeAudioPlayer::setPosition(qint64 ms)
{
    m_internal->mediaPlayer()->setPosition(ms);
}

qint64 NativeAudioPlayer::position() const
{
    return m_internal->mediaPlayer()->position();
}

void NativeAudioPlayer::stop()
{
    m_internal->mediaPlayer()->stop();
}

void NativeAudioPlayer::pause()
{
    m_internal->mediaPlayer()->pause();
}

bool NativeAudioPlayer::isPlaying() const
{
    return m_internal->mediaPlayer()->state() == QMediaPlayer::PlayingState;
}

bool NativeAudioPlayer::isPaused() const
{
    return m_internal->mediaPlayer()->state() == QMediaPlayer::PausedState;
}

bool NativeAudioPlayer::isStopped() const
{
    return m_internal->mediaPlayer()->state() == QMediaPlayer::StoppedState;
}

}  // namespace QMMultiMedia
