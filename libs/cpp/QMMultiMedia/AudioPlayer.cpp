#include <QMMultiMedia/AudioPlayer.h>

#include <QMMultiMedia/NativeAudioPlayer.h>

#include <QMWidgets/application/App.h>

#include <QCoreApplication>

namespace QMMultiMedia {

namespace {

AudioPlayer* audioPlayerInstance = nullptr;

const QString muteKey = QStringLiteral("/SoundMute");
const QString volumeKey = QStringLiteral("/SoundVolume");
// The volume a player starts with; a first run without stored settings must not be silent.
constexpr double defaultVolume = 50.0;

}  // namespace

AudioPlayer::AudioPlayer() : m_player(new NativeAudioPlayer(this))
{
    connect(m_player, SIGNAL(finished()), this, SIGNAL(finished()));
    connect(m_player, SIGNAL(positionChanged(qlonglong)), this, SIGNAL(positionChanged(qlonglong)));
    connect(m_player, SIGNAL(finished()), this, SLOT(slotPlayerFinished()));
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), SIGNAL(aboutToQuit()), this, SLOT(slotSetAboutToQuit()));
}

AudioPlayer::~AudioPlayer()
{
    slotSetAboutToQuit();
}

AudioPlayer* AudioPlayer::instance()
{
    if (audioPlayerInstance)
        return audioPlayerInstance;
    audioPlayerInstance = new AudioPlayer;
    if (QMWidgets::App* app = QMWidgets::App::instance()) {
        const bool muted = app->setting(muteKey, false).toBool();
        const double volume = app->setting(volumeKey, defaultVolume).toDouble();
        audioPlayerInstance->setMuted(muted);
        audioPlayerInstance->setVolume(volume);
    }
    return audioPlayerInstance;
}

void AudioPlayer::play(const QString& path, bool looped)
{
    m_player->setFile(path);
    m_looped = looped;
    if (looped) {
        m_loopStopped = false;
        loopedPlay();
    } else {
        m_player->stop();
        m_player->play();
    }
}

void AudioPlayer::play()
{
    m_player->play();
}

void AudioPlayer::loopedPlay()
{
    // A pass may end after another file was started once; that one must not repeat.
    if (m_loopStopped || !m_looped)
        return;
    m_player->stop();
    m_player->play();
}

// The length of a file is known only once it has loaded, so the repetition follows the end
// of each pass instead of a timer armed with the length.
void AudioPlayer::slotPlayerFinished()
{
    if (m_looped && !m_loopStopped)
        QMetaObject::invokeMethod(this, "loopedPlay", Qt::QueuedConnection);
}

void AudioPlayer::stop()
{
    m_loopStopped = true;
    m_player->stop();
}

void AudioPlayer::slotStop()
{
    stop();
}

void AudioPlayer::pause()
{
    m_player->pause();
}

void AudioPlayer::setMuted(bool on)
{
    m_player->setMuted(on);
}

bool AudioPlayer::isMuted() const
{
    return m_player->isMuted();
}

void AudioPlayer::setVolume(double volume)
{
    m_player->setVolume(volume);
}

double AudioPlayer::volume() const
{
    return m_player->volume();
}

qint64 AudioPlayer::duration() const
{
    return m_player->duration();
}

qint64 AudioPlayer::position() const
{
    return m_player->position();
}

void AudioPlayer::setPosition(qint64 ms)
{
    m_player->setPosition(ms);
}

QString AudioPlayer::fileName() const
{
    return m_player->fileName();
}

bool AudioPlayer::isPlaying() const
{
    return m_player->isPlaying();
}

bool AudioPlayer::isStopped() const
{
    return m_player->isStopped();
}

bool AudioPlayer::isPaused() const
{
    return m_player->isPaused();
}

void AudioPlayer::slotSetAboutToQuit()
{
    if (QMWidgets::App* app = QMWidgets::App::instance()) {
        app->setSetting(volumeKey, volume());
        app->setSetting(muteKey, isMuted());
    }
    m_loopStopped = true;
    m_player->stop();
}

}  // namespace QMMultiMedia
