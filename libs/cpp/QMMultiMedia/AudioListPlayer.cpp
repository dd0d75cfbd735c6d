#include <QMMultiMedia/AudioListPlayer.h>

#include <QMMultiMedia/AudioPlayer.h>
#include <QMMultiMedia/ID3Info.h>

namespace QMMultiMedia {

namespace {
AudioListPlayer* listPlayerInstance = nullptr;
}

AudioListPlayer::AudioListPlayer()
{
    connect(AudioPlayer::instance(), SIGNAL(stopped()), this, SIGNAL(stopped()));
    connect(AudioPlayer::instance(), SIGNAL(finished()), this, SLOT(slotFinished()));
}

AudioListPlayer* AudioListPlayer::instance()
{
    if (!listPlayerInstance)
        listPlayerInstance = new AudioListPlayer;
    return listPlayerInstance;
}

void AudioListPlayer::rebuildOrder()
{
    m_order.clear();
    for (int i = 0; i < m_urls.size(); ++i)
        m_order.append(i);
}

void AudioListPlayer::setList(const QList<QUrl>& list)
{
    if (list.isEmpty())
        return;
    AudioPlayer::instance()->stop();
    m_urls = list;
    AudioPlayer::instance()->play(m_urls.first().toLocalFile(), false);
    m_current = 0;
    rebuildOrder();
    emit nextTriggered();
}

void AudioListPlayer::appendList(const QList<QUrl>& list)
{
    if (list.isEmpty())
        return;
    m_urls.append(list);
    rebuildOrder();
    emit listChanged();
}

void AudioListPlayer::setFolder(const QDir& dir, const QStringList& nameFilters)
{
    QList<QUrl> list;
    const QFileInfoList entries = dir.entryInfoList(nameFilters, QDir::Files);
    for (const QFileInfo& entry : entries)
        list.append(QUrl::fromLocalFile(entry.absoluteFilePath()));
    setList(list);
}

int AudioListPlayer::indexAt(int step) const
{
    return isStep(step) ? m_order.at(step) : -1;
}

QUrl AudioListPlayer::currentUrl() const
{
    const int index = currentListIndex();
    return index >= 0 && index < m_urls.size() ? m_urls.at(index) : QUrl();
}

QString AudioListPlayer::currentFileName() const
{
    return currentUrl().fileName();
}

QPixmap AudioListPlayer::currentCover() const
{
    return ID3Info(currentUrl().toLocalFile()).coverPicture();
}

void AudioListPlayer::playStep(int step)
{
    AudioPlayer::instance()->play(m_urls.value(indexAt(step)).toLocalFile(), false);
}

void AudioListPlayer::slotFinished()
{
    if (m_current + 1 >= m_order.size()) {
        m_current = 0;
        emit finished();
        return;
    }
    ++m_current;
    playStep(m_current);
    emit nextTriggered();
}

void AudioListPlayer::slotPlayNext()
{
    if (m_current + 1 >= m_order.size())
        return;
    ++m_current;
    AudioPlayer::instance()->stop();
    playStep(m_current);
    emit nextTriggered();
}

void AudioListPlayer::slotPlayPrevious()
{
    if (m_current - 1 < 0 || m_order.isEmpty())
        return;
    --m_current;
    AudioPlayer::instance()->stop();
    playStep(m_current);
    emit previousTriggered();
}

void AudioListPlayer::slotPlayFromList(const QUrl& url)
{
    for (int step = m_current + 1; step < m_order.size(); ++step) {
        if (m_urls.value(indexAt(step)) == url) {
            m_current = step;
            playStep(step);
            emit nextTriggered();
            return;
        }
    }
    for (int step = qMin(m_current, m_order.size()) - 1; step >= 0; --step) {
        if (m_urls.value(indexAt(step)) == url) {
            m_current = step;
            playStep(step);
            emit previousTriggered();
            return;
        }
    }
}

void AudioListPlayer::playFile(const QString& path)
{
    AudioPlayer::instance()->play(path, false);
}

void AudioListPlayer::play()
{
    AudioPlayer::instance()->play();
}

void AudioListPlayer::stop()
{
    AudioPlayer::instance()->stop();
}

void AudioListPlayer::pause()
{
    AudioPlayer::instance()->pause();
}

bool AudioListPlayer::isPlaying() const
{
    return AudioPlayer::instance()->isPlaying();
}

bool AudioListPlayer::isStopped() const
{
    return AudioPlayer::instance()->isStopped();
}

bool AudioListPlayer::isPaused() const
{
    return AudioPlayer::instance()->isPaused();
}

void AudioListPlayer::setMuted(bool on)
{
    AudioPlayer::instance()->setMuted(on);
}

bool AudioListPlayer::isMuted() const
{
    return AudioPlayer::instance()->isMuted();
}

void AudioListPlayer::setVolume(double volume)
{
    AudioPlayer::instance()->setVolume(volume);
}

double AudioListPlayer::volume() const
{
    return AudioPlayer::instance()->volume();
}

}  // namespace QMMultiMedia
