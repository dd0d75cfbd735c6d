#include <QMMusic/metronome/Metronome.h>

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/MixerOutput.h>
#include <QMMusic/metronome/MetronomeBeats.h>
#include <QMMusic/metronome/MetronomeControls.h>
#include <QMMusic/metronome/MetronomeStyleSheet.h>
#include <QMWidgets/application/App.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace QMMusic {

namespace {

constexpr int millisecondsPerMinute = 60000;
constexpr int controlsStretchAbove = 23;

const QString tickSound = QStringLiteral("tick.wav");
const QString bellSound = QStringLiteral("bell.wav");
// As loud as a media player at its default volume.
constexpr double soundGain = 0.5;
// A tick whose timer fires while the pictures of this many ticks before it still wait for their
// sounds (the event loop was held up, or the server holds them) shows the oldest at once.
constexpr size_t mostPicturesWaiting = 2;
// How often a waiting picture looks again while the output cannot tell yet where its tick is heard:
// a device that has just started tells within a few milliseconds of playing.
constexpr int lookAgainMs = 5;

QString resourcesFolder()
{
    QMWidgets::App* app = QMWidgets::App::instance();
    return app ? app->resourcesPath() : QStringLiteral("Resources/");
}

}  // namespace

Metronome::Metronome(QWidget* parent)
    : QFrame(parent), m_resourcesPath(resourcesFolder()), m_tickGrid(QMMultiMedia::AudioEngine::sampleRate)
{
    setObjectName(QStringLiteral("Metronome"));
    // A coarse timer may fire up to 5 % late: 208 beats a minute would come out near 200.
    m_timer.setTimerType(Qt::PreciseTimer);
    setStyleSheet(metronomeStyleSheet());

    m_beats = new MetronomeBeats(nullptr);
    m_controls = new MetronomeControls(nullptr);
    m_beats->slotSetBeats(m_controls->beatsCount());

    connect(m_controls, SIGNAL(beatsCountChanged(int)), m_beats, SLOT(slotSetBeats(int)));
    connect(m_controls, SIGNAL(visibleTickChanged(bool)), this, SLOT(slotVisibleTickChanged(bool)));
    connect(m_controls, SIGNAL(audibleTickChanged(bool)), this, SLOT(slotAudibleTickChanged(bool)));
    connect(m_controls, SIGNAL(intervalChanged(int)), this, SLOT(slotTickIntervalChanged(int)));
    connect(&m_timer, SIGNAL(timeout()), this, SLOT(slotTick()));
    m_pictureTimer.setSingleShot(true);
    m_pictureTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pictureTimer, &QTimer::timeout, this, &Metronome::showPicturesHeard);

    slotTickIntervalChanged(m_controls->tempo());
    layOut();
    // Decoded now, so the first tick that sounds is not late.
    QMMultiMedia::AudioEngine* engine = QMMultiMedia::AudioEngine::instance();
    engine->preload(m_resourcesPath + tickSound);
    engine->preload(m_resourcesPath + bellSound);
}

// Sounds already handed to the engine play to their end.
Metronome::~Metronome() = default;

void Metronome::layOut()
{
    auto* controlsColumn = new QVBoxLayout;
    controlsColumn->setContentsMargins(0, 0, 0, 0);
    controlsColumn->setSpacing(0);
    controlsColumn->addStretch(controlsStretchAbove);
    controlsColumn->addWidget(m_controls);
    controlsColumn->addStretch(1);

    auto* controlsRow = new QHBoxLayout;
    controlsRow->setContentsMargins(0, 0, 0, 0);
    controlsRow->setSpacing(0);
    controlsRow->addStretch(1);
    controlsRow->addLayout(controlsColumn);
    controlsRow->addStretch(1);

    auto* beatsRow = new QHBoxLayout;
    beatsRow->addStretch(1);
    beatsRow->addWidget(m_beats);
    beatsRow->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(beatsRow);
    page->addLayout(controlsRow);
}

void Metronome::slotTick()
{
    if (m_waitingPictures.size() >= mostPicturesWaiting)
        showFirstWaitingPicture();
    const QPixmap pictureBefore = m_currentPixmap;
    const int beatBefore = m_beatOnScreen;
    m_tickSoundFrame = -1;
    m_tickGrid.advance();
    showBeat(true);
    ++m_tickCount;
    // The eyes move when the tick is heard, not when it is placed ahead on the stream, and after the
    // ticks before it.
    const int waitMs = msUntilHeard(m_tickSoundFrame);
    if (waitMs > 0 || !m_waitingPictures.empty()) {
        m_waitingPictures.push_back(WaitingPicture{m_currentPixmap, m_beatOnScreen, m_tickSoundFrame});
        m_currentPixmap = pictureBefore;
        showBeatLabel(beatBefore);
        if (!m_pictureTimer.isActive())
            m_pictureTimer.start(waitMs);
        return;
    }
    update();
}

int Metronome::msUntilHeard(qint64 frame)
{
    QMMultiMedia::AudioEngine* engine = QMMultiMedia::AudioEngine::instance();
    const QMMultiMedia::MixerOutput& output = engine->output();
    // A stream that is closed now is opened for the tick, which was placed for that: its picture
    // waits for it all the same.
    if (frame < 0 || !output.willHearNewSounds())
        return 0;
    // A device that played later than it promised plays the tick later too, when it had it already.
    qint64 late = 0;
    const bool told = output.heardLateBy(frame, &late);
    const qint64 ahead = frame + late - engine->heardFrame();
    if (ahead > 0)
        return std::max(int(ahead * 1000 / QMMultiMedia::AudioEngine::sampleRate), told ? 0 : 1);
    // A device that has just started may play what it was handed well after the timeline's promise
    // (a server that restarted starts its new stream late), and tells so with its first word; a
    // server standing still takes nothing.
    return told ? 0 : lookAgainMs;
}

void Metronome::showPicturesHeard()
{
    while (!m_waitingPictures.empty()) {
        const int waitMs = msUntilHeard(m_waitingPictures.front().soundFrame);
        if (waitMs > 0) {
            m_pictureTimer.start(waitMs);
            return;
        }
        showFirstWaitingPicture();
    }
}

void Metronome::showFirstWaitingPicture()
{
    m_currentPixmap = m_waitingPictures.front().pixmap;
    showBeatLabel(m_waitingPictures.front().beat);
    m_waitingPictures.pop_front();
    if (m_waitingPictures.empty())
        m_pictureTimer.stop();
    update();
}

void Metronome::showWaitingPicture()
{
    if (m_waitingPictures.empty())
        return;
    m_pictureTimer.stop();
    m_currentPixmap = m_waitingPictures.back().pixmap;
    showBeatLabel(m_waitingPictures.back().beat);
    m_waitingPictures.clear();
    update();
}

void Metronome::showBeatLabel(int beat)
{
    m_beatOnScreen = beat;
    m_beats->setCurrentBeat(beat);
}

QPixmap Metronome::accentPixmap()
{
    if (m_visibleTick)
        return m_audibleTick ? *beatPixmap() : *muteBeatPixmap();
    return m_audibleTick ? *eyesClosedPixmap() : *eyesClosedMutePixmap();
}

void Metronome::showBeat(bool advance)
{
    const int count = m_controls->beatsCount();
    if (count <= 0) {
        showTick(advance);
        return;
    }
    int shownBeat = m_beatIndex;
    if (m_beatIndex >= count) {
        m_currentPixmap = accentPixmap();
        shownBeat = 0;
        // A refresh only shows the accent: the next tick still has to sound the bell and start the bar.
        if (advance) {
            m_beatIndex = 0;
            if (m_audibleTick)
                playSound(bellSound);
        }
    }
    showBeatLabel(shownBeat);
    if (shownBeat != 0)
        showTick(advance);
    if (advance)
        ++m_beatIndex;
}

void Metronome::showTick(bool withSound)
{
    const bool eyesLeft = m_tickCount % 2 != 0;
    if (m_visibleTick && m_audibleTick)
        m_currentPixmap = eyesLeft ? *basePixmap() : *eyesRightPixmap();
    else if (m_visibleTick)
        m_currentPixmap = eyesLeft ? *muteEyesLeftPixmap() : *muteEyesRightPixmap();
    else
        m_currentPixmap = m_audibleTick ? *eyesClosedPixmap() : *eyesClosedMutePixmap();
    if (withSound && m_audibleTick)
        playSound(tickSound);
}

void Metronome::playSound(const QString& fileName)
{
    // Placed on the output timeline rather than started at once, so the ticks keep their
    // intervals to the frame however late the timer fires.
    QMMultiMedia::AudioEngine* engine = QMMultiMedia::AudioEngine::instance();
    m_tickSoundFrame = m_tickGrid.frameOfTick(engine->heardFrame(), engine->earliestFrame());
    engine->playAt(m_resourcesPath + fileName, m_tickSoundFrame, soundGain);
}

void Metronome::slotVisibleTickChanged(bool hidden)
{
    showWaitingPicture();
    m_visibleTick = !hidden;
    m_beats->setVisible(m_visibleTick);
    showBeat(false);
    update();
}

void Metronome::slotAudibleTickChanged(bool muted)
{
    showWaitingPicture();
    m_audibleTick = !muted;
    // The stream was closed while nothing sounded, and takes a moment to open again.
    if (m_audibleTick)
        m_tickGrid.layAnew();
    showBeat(false);
    update();
}

void Metronome::slotTickIntervalChanged(int beatsPerMinute)
{
    if (beatsPerMinute <= 0)
        return;
    m_timer.stop();
    m_timer.setInterval(millisecondsPerMinute / beatsPerMinute);
    // The sounds keep the timer's whole-millisecond interval, so they stay with the pictures.
    m_tickGrid.restart(m_timer.interval());
    m_timer.start();
}

QPixmap* Metronome::cachedPixmap(QPixmap& cache, const QString& resource)
{
    if (!cache.isNull())
        return &cache;
    const QPixmap loaded(resource);
    if (loaded.isNull())
        return &cache;
    const qreal ratio = QMWidgets::App::devicePixelRatio();
    const QSize target(qRound(width() * ratio), qRound(height() * ratio));
    cache = loaded.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return &cache;
}

QPixmap* Metronome::basePixmap()
{
    return cachedPixmap(m_basePixmap, QStringLiteral(":/BaseEyesLeft@2x.jpg"));
}

QPixmap* Metronome::eyesRightPixmap()
{
    return cachedPixmap(m_eyesRightPixmap, QStringLiteral(":/EyesRight@2x.png"));
}

QPixmap* Metronome::beatPixmap()
{
    return cachedPixmap(m_beatPixmap, QStringLiteral(":/Beat@2x.png"));
}

QPixmap* Metronome::muteEyesLeftPixmap()
{
    return cachedPixmap(m_muteEyesLeftPixmap, QStringLiteral(":/MuteEyesLeft@2x.png"));
}

QPixmap* Metronome::muteEyesRightPixmap()
{
    return cachedPixmap(m_muteEyesRightPixmap, QStringLiteral(":/MuteEyesRight2x.png"));
}

QPixmap* Metronome::muteBeatPixmap()
{
    return cachedPixmap(m_muteBeatPixmap, QStringLiteral(":/MuteBeat@2x.png"));
}

QPixmap* Metronome::eyesClosedPixmap()
{
    return cachedPixmap(m_eyesClosedPixmap, QStringLiteral(":/EyesClosed@2x.png"));
}

QPixmap* Metronome::eyesClosedMutePixmap()
{
    return cachedPixmap(m_eyesClosedMutePixmap, QStringLiteral(":/EyesClosedMute@2x.png"));
}

void Metronome::clearPictures()
{
    for (QPixmap* picture : {&m_basePixmap, &m_eyesRightPixmap, &m_beatPixmap, &m_muteEyesLeftPixmap,
                             &m_muteEyesRightPixmap, &m_muteBeatPixmap, &m_eyesClosedPixmap, &m_eyesClosedMutePixmap})
        *picture = QPixmap();
}

void Metronome::drawPicture(QPainter* painter, QPixmap* pixmap)
{
    if (!pixmap || pixmap->isNull())
        return;
    const qreal ratio = QMWidgets::App::devicePixelRatio();
    QSize size = pixmap->size();
    if (ratio > 1)
        size = QSize(int(size.width() / ratio), int(size.height() / ratio));
    // Centred at every ratio: the picture keeps its aspect, so one axis has a margin.
    const QPoint offset((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter->drawPixmap(QRect(offset, size), *pixmap);
}

void Metronome::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(rect());
    drawPicture(&painter, basePixmap());
    drawPicture(&painter, &m_currentPixmap);
}

void Metronome::resizeEvent(QResizeEvent* event)
{
    clearPictures();
    QFrame::resizeEvent(event);
}

void Metronome::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Switching a tick off must not wait for a picture to load.
    muteEyesLeftPixmap();
    muteEyesRightPixmap();
    muteBeatPixmap();
    eyesClosedPixmap();
    eyesClosedMutePixmap();
}

}  // namespace QMMusic
