// The metronome ticked by hand and by its timer: which beat label, picture and sound each tick
// gives, the switches and the beat count mid-bar, tempo changes, where its sounds lie on the
// sound engine's timeline, and that sounds that cannot be played leave nothing behind. The scene
// pictures are replaced by plain pictures of distinct colours, so a grab of the widget tells which
// one is on screen.
#include <TestMain.h>

#include "ManualOutput.h"
#include "engine/FakeSoundServer.h"

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/DeviceOutput.h>
#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/metronome/MetronomeBeats.h>
#include <QMMusic/metronome/MetronomeControls.h>
#include <sounds/WavWriter.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using QMMultiMedia::AudioEngine;
using QMMusic::Metronome;

namespace {

struct ScenePicture
{
    const char* resource;
    QRgb colour;
};

const ScenePicture scenePictures[] = {
    {"BaseEyesLeft@2x.jpg", qRgb(200, 40, 40)},   {"EyesRight@2x.png", qRgb(40, 200, 40)},
    {"Beat@2x.png", qRgb(40, 40, 200)},           {"MuteEyesLeft@2x.png", qRgb(200, 200, 40)},
    {"MuteEyesRight2x.png", qRgb(40, 200, 200)},  {"MuteBeat@2x.png", qRgb(200, 40, 200)},
    {"EyesClosed@2x.png", qRgb(240, 240, 240)},   {"EyesClosedMute@2x.png", qRgb(120, 120, 120)},
};

QRgb colourOf(const QString& resource)
{
    for (const ScenePicture& picture : scenePictures) {
        if (resource == QLatin1String(picture.resource))
            return picture.colour;
    }
    return 0;
}

// Which test picture is on screen ("" for black), seen left of the centred controls and below
// the beat row.
QString pictureOnScreen(QWidget* widget)
{
    const QImage shot = widget->grab().toImage();
    const QColor seen = shot.pixelColor(20, shot.height() / 3);
    for (const ScenePicture& picture : scenePictures) {
        const QColor expected(picture.colour);
        // The JPEG one is only nearly its colour.
        if (qAbs(seen.red() - expected.red()) < 12 && qAbs(seen.green() - expected.green()) < 12
            && qAbs(seen.blue() - expected.blue()) < 12)
            return QLatin1String(picture.resource);
    }
    return seen == Qt::black ? QString() : seen.name();
}

QPushButton* button(QWidget* metronome, const char* name)
{
    return metronome->findChild<QPushButton*>(QLatin1String(name));
}

QList<int> enabledBeats(QWidget* metronome)
{
    const QList<QLabel*> labels = metronome->findChild<QMMusic::MetronomeBeats*>()->findChildren<QLabel*>();
    QList<int> indexes;
    for (int i = 0; i < labels.size(); ++i) {
        if (labels.at(i)->isEnabled())
            indexes << i;
    }
    return indexes;
}

int visibleBeats(QWidget* metronome)
{
    const QList<QLabel*> labels = metronome->findChild<QMMusic::MetronomeBeats*>()->findChildren<QLabel*>();
    return int(std::count_if(labels.cbegin(), labels.cend(), [](QLabel* l) { return l->isVisibleTo(l->parentWidget()->parentWidget()); }));
}

void chooseBeats(QWidget* metronome, int count)
{
    for (QAction* action : button(metronome, "BeatCombo")->menu()->actions()) {
        if (action->text() == QString::number(count))
            action->trigger();
    }
}

// Records the file and the frame of every sound asked of the sound engine.
class SoundLog : public QObject
{
public:
    SoundLog()
    {
        connect(AudioEngine::instance(), &AudioEngine::soundRequested, this,
                [this](const QString& path, qint64 frame) {
                    files << QFileInfo(path).fileName();
                    frames << frame;
                    wallMs << clock.nsecsElapsed() / 1e6;
                });
        clock.start();
    }
    QString takeSounds()
    {
        const QString text = files.join(QLatin1Char(' '));
        files.clear();
        return text;
    }

    QStringList files;
    QVector<qint64> frames;
    QVector<double> wallMs;
    QElapsedTimer clock;
};

qint64 framesOf(double milliseconds)
{
    return AudioEngine::frameAfter(0, milliseconds);
}

// Whether two sounds lie the given time apart, to the frame (each start is rounded to a frame).
bool apartBy(qint64 first, qint64 second, double milliseconds)
{
    return std::abs(double(second - first) - milliseconds * AudioEngine::sampleRate / 1000.0) <= 1.0;
}

// Holds the event loop up now and then, as a window busy painting would.
class BusyEventLoop : public QObject
{
public:
    explicit BusyEventLoop(int longestMs)
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, longestMs] {
            QTest::qSleep(int(m_random.bounded(1, longestMs + 1)));
        });
        timer->start(40);
    }

private:
    QRandomGenerator m_random{29};
};

// Calls back on every paint of a widget.
class PaintRecorder : public QObject
{
public:
    PaintRecorder(QWidget* widget, std::function<void()> painted) : m_painted(std::move(painted))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        return false;
    }

private:
    std::function<void()> m_painted;
};

// A tick sound in Resources/ of a folder of its own, which is the working folder while this
// lives: the metronome finds its sounds there.
class TickInWorkingFolder
{
public:
    TickInWorkingFolder(int frames, float level) : m_previous(QDir::currentPath())
    {
        QFile tick(m_folder.filePath(QStringLiteral("Resources/tick.wav")));
        m_ready = m_folder.isValid() && QDir(m_folder.path()).mkpath(QStringLiteral("Resources"))
                  && tick.open(QIODevice::WriteOnly)
                  && tick.write(WavWriter::encode(std::vector<float>(frames, level))) > 0;
        tick.close();
        m_ready = m_ready && QDir::setCurrent(m_folder.path());
    }
    ~TickInWorkingFolder() { QDir::setCurrent(m_previous); }

    bool isReady() const { return m_ready; }

private:
    QTemporaryDir m_folder;
    QString m_previous;
    bool m_ready = false;
};

// The engine plays into <server> while this lives, and into no device after.
class EngineOnServer
{
public:
    EngineOnServer(FakeSoundServer& server, int closeAfterQuietMs)
    {
        AudioEngine::instance()->setOutput(std::make_unique<QMMultiMedia::DeviceOutput>(
            AudioEngine::sampleRate, server.factory(), closeAfterQuietMs));
    }
    ~EngineOnServer()
    {
        AudioEngine::instance()->setOutput(std::make_unique<QMMultiMedia::DeviceOutput>(
            AudioEngine::sampleRate, QMMultiMedia::DeviceOutput::noDevice()));
    }
};

struct TickExpectation
{
    QList<int> beat;
    QString picture;
    QString sound;
};

}  // namespace

class TestMetronome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void barOfFourFromConstruction();
    void noAccentAtBeatCountZero();
    void visibleTickOffMidBar();
    void audibleTickOffShowsMutePictures();
    void switchOnLastBeatKeepsTheAccent_data();
    void switchOnLastBeatKeepsTheAccent();
    void lowerBeatCountMakesNextTickTheAccent();
    void tempoChangeRestartsTheTimer();
    void tempoOfZeroOrLessIsIgnored_data();
    void tempoOfZeroOrLessIsIgnored();
    void unplayableSoundsLeaveNothingBehind();
    void handTicksKeepTheGridOfTheTimeline_data();
    void handTicksKeepTheGridOfTheTimeline();
    void timerTicksKeepTheGridWhileTheEventLoopIsBusy();
    void soundBackAfterSilenceIsNotLate();
    void ticksLieOnTheGridWhateverTheStreamDoes_data();
    void ticksLieOnTheGridWhateverTheStreamDoes();
    void firstTickIsSeenAsItIsHeard_data();
    void firstTickIsSeenAsItIsHeard();
    void picturesFollowTheWidgetSize_data();
    void picturesFollowTheWidgetSize();

private:
    std::unique_ptr<Metronome> shownMetronome();
    static bool timerKeptNearItsGrid(const QVector<double>& requestMs, double intervalMs);
    void expectTicks(Metronome* metronome, SoundLog& log, const QList<TickExpectation>& ticks);

    QTemporaryDir m_pictureFolder;
};

// The test pictures are compiled into a resource file of their own, registered under the names
// the metronome asks for.
void TestMetronome::initTestCase()
{
    QVERIFY(m_pictureFolder.isValid());
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    int index = 0;
    for (const ScenePicture& picture : scenePictures) {
        const QString resource = QLatin1String(picture.resource);
        const QString file = QStringLiteral("picture%1.%2").arg(index++).arg(resource.endsWith(".jpg") ? "jpg" : "png");
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(picture.colour);
        QVERIFY(image.save(m_pictureFolder.filePath(file), nullptr, 100));
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(resource, file);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    QFile qrcFile(m_pictureFolder.filePath(QStringLiteral("pictures.qrc")));
    QVERIFY(qrcFile.open(QIODevice::WriteOnly));
    qrcFile.write(qrc.toUtf8());
    qrcFile.close();

    const QString rccFile = m_pictureFolder.filePath(QStringLiteral("pictures.rcc"));
    QProcess rcc;
    rcc.start(QStringLiteral(STRUMBRELLA_RCC), {QStringLiteral("-binary"), qrcFile.fileName(), QStringLiteral("-o"), rccFile});
    QVERIFY(rcc.waitForFinished(30000));
    QCOMPARE(rcc.exitCode(), 0);
    QVERIFY(QResource::registerResource(rccFile));
    QVERIFY(!QPixmap(QStringLiteral(":/MuteEyesRight2x.png")).isNull());
}

std::unique_ptr<Metronome> TestMetronome::shownMetronome()
{
    auto metronome = std::make_unique<Metronome>(nullptr);
    metronome->resize(800, 600);
    metronome->show();
    return metronome;
}

void TestMetronome::expectTicks(Metronome* metronome, SoundLog& log, const QList<TickExpectation>& ticks)
{
    int number = 0;
    for (const TickExpectation& tick : ticks) {
        ++number;
        metronome->slotTick();
        const QByteArray where = "tick " + QByteArray::number(number);
        QVERIFY2(enabledBeats(metronome) == tick.beat, where);
        QVERIFY2(pictureOnScreen(metronome) == tick.picture, where + " shows " + pictureOnScreen(metronome).toUtf8());
        QVERIFY2(log.takeSounds() == tick.sound, where);
    }
}

void TestMetronome::barOfFourFromConstruction()
{
    auto metronome = shownMetronome();
    SoundLog log;
    QCOMPARE(visibleBeats(metronome.get()), 4);
    QVERIFY(enabledBeats(metronome.get()).isEmpty());
    QCOMPARE(pictureOnScreen(metronome.get()), QStringLiteral("BaseEyesLeft@2x.jpg"));

    const QString left = QStringLiteral("BaseEyesLeft@2x.jpg");
    const QString right = QStringLiteral("EyesRight@2x.png");
    const QString tick = QStringLiteral("tick.wav");
    expectTicks(metronome.get(), log,
                {{{0}, left, QString()},
                 {{1}, left, tick},
                 {{2}, right, tick},
                 {{3}, left, tick},
                 {{0}, QStringLiteral("Beat@2x.png"), QStringLiteral("bell.wav")},
                 {{1}, left, tick},
                 {{2}, right, tick},
                 {{3}, left, tick},
                 {{0}, QStringLiteral("Beat@2x.png"), QStringLiteral("bell.wav")}});
}

void TestMetronome::noAccentAtBeatCountZero()
{
    auto metronome = shownMetronome();
    SoundLog log;
    chooseBeats(metronome.get(), 0);
    QCOMPARE(visibleBeats(metronome.get()), 0);
    const QString tick = QStringLiteral("tick.wav");
    const QString left = QStringLiteral("BaseEyesLeft@2x.jpg");
    const QString right = QStringLiteral("EyesRight@2x.png");
    expectTicks(metronome.get(), log,
                {{{}, right, tick}, {{}, left, tick}, {{}, right, tick}, {{}, left, tick}, {{}, right, tick},
                 {{}, left, tick}});
}

void TestMetronome::visibleTickOffMidBar()
{
    auto metronome = shownMetronome();
    SoundLog log;
    for (int i = 0; i < 3; ++i)
        metronome->slotTick();
    log.takeSounds();

    button(metronome.get(), "VisibleTickButton")->click();
    QCOMPARE(pictureOnScreen(metronome.get()), QStringLiteral("EyesClosed@2x.png"));
    QCOMPARE(log.takeSounds(), QString());
    QVERIFY(!metronome->findChild<QMMusic::MetronomeBeats*>()->isVisible());

    // The bar goes on where it was: one more beat, then the accent, all with closed eyes.
    const QString closed = QStringLiteral("EyesClosed@2x.png");
    expectTicks(metronome.get(), log,
                {{{3}, closed, QStringLiteral("tick.wav")}, {{0}, closed, QStringLiteral("bell.wav")}});

    button(metronome.get(), "VisibleTickButton")->click();
    QVERIFY(metronome->findChild<QMMusic::MetronomeBeats*>()->isVisible());
    QVERIFY(pictureOnScreen(metronome.get()).contains(QLatin1String("Eyes")));
    QVERIFY(!pictureOnScreen(metronome.get()).contains(QLatin1String("Closed")));
    QCOMPARE(log.takeSounds(), QString());
}

void TestMetronome::audibleTickOffShowsMutePictures()
{
    auto metronome = shownMetronome();
    SoundLog log;
    button(metronome.get(), "AudiableTickButton")->click();
    const QString left = QStringLiteral("MuteEyesLeft@2x.png");
    const QString right = QStringLiteral("MuteEyesRight2x.png");
    // The first tick changes no picture: the base is still seen.
    expectTicks(metronome.get(), log,
                {{{0}, QStringLiteral("BaseEyesLeft@2x.jpg"), QString()},
                 {{1}, left, QString()},
                 {{2}, right, QString()},
                 {{3}, left, QString()},
                 {{0}, QStringLiteral("MuteBeat@2x.png"), QString()},
                 {{1}, left, QString()}});
    QVERIFY(log.frames.isEmpty());

    // Both off: closed eyes with the sound-off mark.
    button(metronome.get(), "VisibleTickButton")->click();
    QCOMPARE(pictureOnScreen(metronome.get()), QStringLiteral("EyesClosedMute@2x.png"));
}

void TestMetronome::switchOnLastBeatKeepsTheAccent_data()
{
    QTest::addColumn<QByteArray>("switchName");
    QTest::newRow("visible tick") << QByteArray("VisibleTickButton");
    QTest::newRow("audible tick") << QByteArray("AudiableTickButton");
}

// Flipping a switch off and on again during the last beat shows the accent at once, but the next
// tick must still ring the bell and start the bar.
void TestMetronome::switchOnLastBeatKeepsTheAccent()
{
    QFETCH(QByteArray, switchName);
    auto metronome = shownMetronome();
    SoundLog log;
    for (int i = 0; i < 4; ++i)
        metronome->slotTick();
    log.takeSounds();

    button(metronome.get(), switchName.constData())->click();
    button(metronome.get(), switchName.constData())->click();
    QCOMPARE(log.takeSounds(), QString());
    QCOMPARE(pictureOnScreen(metronome.get()), QStringLiteral("Beat@2x.png"));
    QCOMPARE(enabledBeats(metronome.get()), QList<int>{0});

    expectTicks(metronome.get(), log,
                {{{0}, QStringLiteral("Beat@2x.png"), QStringLiteral("bell.wav")},
                 {{1}, QStringLiteral("BaseEyesLeft@2x.jpg"), QStringLiteral("tick.wav")}});
}

void TestMetronome::lowerBeatCountMakesNextTickTheAccent()
{
    auto metronome = shownMetronome();
    SoundLog log;
    chooseBeats(metronome.get(), 8);
    for (int i = 0; i < 7; ++i)
        metronome->slotTick();
    QCOMPARE(enabledBeats(metronome.get()), QList<int>{6});
    log.takeSounds();

    chooseBeats(metronome.get(), 4);
    QCOMPARE(visibleBeats(metronome.get()), 4);
    expectTicks(metronome.get(), log,
                {{{0}, QStringLiteral("Beat@2x.png"), QStringLiteral("bell.wav")},
                 {{1}, QStringLiteral("EyesRight@2x.png"), QStringLiteral("tick.wav")}});
}

// After a change the next tick comes one whole new interval later, not when the old one ends.
void TestMetronome::tempoChangeRestartsTheTimer()
{
    auto metronome = shownMetronome();
    auto* controls = metronome->findChild<QMMusic::MetronomeControls*>();
    metronome->slotTick();  // past the silent first beat
    QSignalSpy sounds(AudioEngine::instance(), &AudioEngine::soundRequested);

    controls->setTempo(208);  // 288 ms
    QTRY_VERIFY_WITH_TIMEOUT(sounds.count() >= 1, 2000);
    QTest::qWait(150);
    // Counted just before the change: a slow machine may have let the old interval run out meanwhile.
    const int ticksBefore = sounds.count();
    controls->setTempo(200);  // 300 ms, from now
    QElapsedTimer sinceChange;
    sinceChange.start();
    QTRY_VERIFY_WITH_TIMEOUT(sounds.count() > ticksBefore, 2000);
    QVERIFY2(sinceChange.elapsed() >= 295, QByteArray::number(sinceChange.elapsed()));
}

void TestMetronome::tempoOfZeroOrLessIsIgnored_data()
{
    QTest::addColumn<int>("tempo");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -60;
}

void TestMetronome::tempoOfZeroOrLessIsIgnored()
{
    QFETCH(int, tempo);
    auto metronome = shownMetronome();
    metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(208);
    metronome->slotTick();
    QSignalSpy sounds(AudioEngine::instance(), &AudioEngine::soundRequested);
    metronome->slotTickIntervalChanged(tempo);
    // Still ticking at 208.
    QTRY_VERIFY_WITH_TIMEOUT(sounds.count() >= 2, 1500);
}

// Here no sound file exists: the sounds are asked for, and nothing waits for them afterwards.
void TestMetronome::unplayableSoundsLeaveNothingBehind()
{
    auto metronome = std::make_unique<Metronome>(nullptr);
    SoundLog log;
    for (int i = 0; i < 10; ++i)
        metronome->slotTick();
    QCOMPARE(log.files.count(QStringLiteral("bell.wav")), 2);
    QCOMPARE(log.files.size(), 9);
    QTRY_COMPARE_WITH_TIMEOUT(AudioEngine::instance()->activeSounds(), 0, 5000);
    QCOMPARE(AudioEngine::instance()->decodesUnderWay(), 0);
}

void TestMetronome::handTicksKeepTheGridOfTheTimeline_data()
{
    QTest::addColumn<int>("tempo");
    QTest::addColumn<QVector<int>>("lateness");  // how late each tick is asked for, in ms

    QTest::newRow("208 BPM on time") << 208 << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("208 BPM, late ticks") << 208 << QVector<int>{0, 17, 3, 40, 0, 29, 11, 38, 6};
    QTest::newRow("120 BPM, late ticks") << 120 << QVector<int>{25, 0, 9, 38, 2};
}

// The stream is pulled by the test, a block of 5 ms at a time, as far as the wall clock would
// have it when each tick is asked for: the sounds lie exactly one timer interval apart however
// late each tick comes.
void TestMetronome::handTicksKeepTheGridOfTheTimeline()
{
    QFETCH(int, tempo);
    QFETCH(QVector<int>, lateness);

    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::make_unique<ManualOutput>());
    auto metronome = std::make_unique<Metronome>(nullptr);
    metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(tempo);
    const int intervalMs = 60000 / tempo;
    metronome->slotTick();  // the silent first beat
    SoundLog log;
    const qint64 start = engine->nextFrame();
    qint64 pulled = start;
    for (int tick = 1; tick <= lateness.size(); ++tick) {
        const qint64 due = start + framesOf(tick * intervalMs + lateness[tick - 1]);
        while (pulled < due)
            pulled += renderFrames(engine->mixer(), int(framesOf(5))).size() / 2;
        metronome->slotTick();
    }
    QCOMPARE(log.frames.size(), lateness.size());
    for (int tick = 1; tick < log.frames.size(); ++tick)
        QVERIFY2(apartBy(log.frames[0], log.frames[tick], tick * intervalMs), qPrintable(QString::number(tick)));
    QVERIFY(log.frames[0] >= start + framesOf(intervalMs + lateness[0]));
}

// The real timer, an engine pulled by its silent clock, and an event loop held up for as long as
// 20 ms now and then: the ticks the timer gave within the lead of the grid lie on it to the frame.
void TestMetronome::timerTicksKeepTheGridWhileTheEventLoopIsBusy()
{
    // A tick that plays, so the engine's clock pulls the stream; the metronome finds its
    // sounds in the working folder.
    const TickInWorkingFolder tick(441, 0.1f);
    QVERIFY(tick.isReady());

    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::make_unique<QMMultiMedia::DeviceOutput>(AudioEngine::sampleRate,
                                                                    QMMultiMedia::DeviceOutput::noDevice()));
    auto metronome = std::make_unique<Metronome>(nullptr);
    chooseBeats(metronome.get(), 0);  // every tick sounds
    // The stream runs before the ticks start, as it does once anything has sounded.
    engine->play(QStringLiteral("Resources/tick.wav"), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(engine->activeSounds(), 0, 5000);
    BusyEventLoop busy(20);
    SoundLog log;
    metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(208);
    QTRY_VERIFY_WITH_TIMEOUT(log.frames.size() >= 10, 10000);

    // A tick the machine held back beyond the grid's lead may lay a new grid; until one does,
    // every tick must lie on the grid of the first to the frame.
    const double toleratedMs = QMMusic::TickGrid::leadMs / 2.0;
    int judged = 0;
    for (int tick = 1; tick < log.frames.size(); ++tick) {
        const double lateness = log.wallMs[tick] - log.wallMs[0] - tick * 288;
        if (std::abs(lateness) > toleratedMs)
            break;
        ++judged;
        QVERIFY2(apartBy(log.frames[0], log.frames[tick], tick * 288),
                 qPrintable(QStringLiteral("tick %1: %2 frames after the first")
                                .arg(tick)
                                .arg(log.frames[tick] - log.frames[0])));
    }
    if (judged < 4)
        QSKIP("The machine was too busy to keep the timer near its grid.");
}

// While the tick was off nothing sounded and the engine's stream stood still; the first tick after
// switching it on sounds a short way ahead of the stream, not where the old grid would put it.
void TestMetronome::soundBackAfterSilenceIsNotLate()
{
    AudioEngine* engine = AudioEngine::instance();
    engine->setOutput(std::make_unique<ManualOutput>());
    auto metronome = std::make_unique<Metronome>(nullptr);
    chooseBeats(metronome.get(), 0);  // every tick sounds
    SoundLog log;
    metronome->slotTick();
    button(metronome.get(), "AudiableTickButton")->click();
    for (int i = 0; i < 12; ++i)
        metronome->slotTick();  // 19 s of silent ticks at 38 BPM; nothing pulls the stream
    button(metronome.get(), "AudiableTickButton")->click();
    metronome->slotTick();
    QCOMPARE(log.frames.size(), 2);
    QCOMPARE(log.frames[1], engine->nextFrame() + framesOf(QMMusic::TickGrid::leadMs));
}

void TestMetronome::ticksLieOnTheGridWhateverTheStreamDoes_data()
{
    QTest::addColumn<int>("startDelayMs");
    QTest::addColumn<int>("sinkDelayMs");
    QTest::newRow("stream starts 80 ms late") << 80 << 0;
    QTest::newRow("stream starts 130 ms late") << 130 << 0;
    QTest::newRow("sound card's own 60 ms, told from the first word") << 100 << 60;
}

// The metronome starts while the stream is closed, and the stream takes a while to run; later the
// sound is switched off long enough for the stream to close, and on again; then the sound server
// goes away and comes back. Every tick heard lies on the grid of the first (a new one after the
// sound was off), and the picture of each tick changes as its sound is heard, also when the sound
// waits in a sound card's buffer after the server took it.
void TestMetronome::ticksLieOnTheGridWhateverTheStreamDoes()
{
    constexpr int MostShownLateMs = 100;
    QFETCH(int, startDelayMs);
    QFETCH(int, sinkDelayMs);
    const TickInWorkingFolder tick(220, 0.5f);
    QVERIFY(tick.isReady());

    FakeSoundServer server;
    server.setStartDelayMs(startDelayMs);
    server.setSinkDelayMs(sinkDelayMs);
    const EngineOnServer onServer(server, 1000);
    AudioEngine* engine = AudioEngine::instance();
    auto metronome = shownMetronome();
    std::vector<qint64> paints;
    PaintRecorder recorder(metronome.get(), [&server, &paints] { paints.push_back(server.frameNow()); });
    chooseBeats(metronome.get(), 0);  // every tick sounds
    metronome->findChild<QMMusic::MetronomeControls*>()->setTempo(208);
    SoundLog log;
    const auto heardTicks = [&server] { return int(server.onsets(0.1f, 100).size()); };
    QTRY_VERIFY_WITH_TIMEOUT(heardTicks() >= 10, 10000);

    auto* audible = button(metronome.get(), "AudiableTickButton");
    audible->click();
    const auto* output = dynamic_cast<const QMMultiMedia::DeviceOutput*>(&engine->output());
    QTRY_VERIFY_WITH_TIMEOUT(!output->isOpen(), 10000);
    audible->click();
    const int beforeOutage = heardTicks() + 6;
    QTRY_VERIFY_WITH_TIMEOUT(heardTicks() >= beforeOutage, 10000);

    server.setUp(false);
    const qint64 downAt = server.frameNow();
    QTRY_VERIFY_WITH_TIMEOUT(server.frameNow() >= downAt + framesOf(400), 5000);
    server.setUp(true);
    const int afterOutage = heardTicks() + 6;
    QTRY_VERIFY_WITH_TIMEOUT(heardTicks() >= afterOutage, 10000);
    // The last tick heard changes its picture as it is heard, which may be a moment after it was seen.
    const auto lastTickShown = [&server, &paints] {
        return !paints.empty() && paints.back() > server.onsets(0.1f, 100).back().frame - framesOf(30);
    };
    QTRY_VERIFY_WITH_TIMEOUT(lastTickShown(), 2000);

    if (!timerKeptNearItsGrid(log.wallMs, 288))
        QSKIP("The machine was too busy to keep the timer near its grid.");
    // Each run of ticks (from the start, after the sound was off, after the server was away) keeps
    // one grid. Only its first tick may come late: the machine may hold it back while the stream
    // opens.
    const std::vector<FakeSoundServer::Onset> onsets = server.onsets(0.1f, 100);
    const qint64 interval = framesOf(288);
    const auto startsRun = [&](size_t tick) {
        return tick == 0 || onsets[tick].frame - onsets[tick - 1].frame > interval * 3 / 2;
    };
    size_t firstRunEnd = 1;
    while (firstRunEnd < onsets.size() && !startsRun(firstRunEnd))
        ++firstRunEnd;
    --firstRunEnd;  // its last picture may not have been painted yet
    int judged = 0;
    for (size_t tick = 1; tick < onsets.size(); ++tick) {
        if (startsRun(tick) || startsRun(tick - 1) || tick <= firstRunEnd + 1)
            continue;
        ++judged;
        const qint64 heardAt = onsets[tick].frame;
        const double offMs = double(heardAt - onsets[tick - 1].frame - interval) * 1000 / AudioEngine::sampleRate;
        QVERIFY2(std::abs(offMs) <= 0.1, qPrintable(QStringLiteral("tick %1 lies %2 ms off the grid").arg(tick).arg(offMs)));
        // The eyes move as the tick is heard, not when it was placed ahead of it.
        // A busy machine may paint the tick before it late, as late as the check below allows.
        const auto painted = std::find_if(paints.begin(), paints.end(), [&](qint64 paint) {
            return paint > onsets[tick - 1].frame + framesOf(MostShownLateMs);
        });
        QVERIFY(painted != paints.end());
        const double shownMs = double(*painted - heardAt) * 1000 / AudioEngine::sampleRate;
        QVERIFY2(shownMs >= -30 && shownMs <= MostShownLateMs,
                 qPrintable(QStringLiteral("tick %1 was shown %2 ms after it was heard").arg(tick).arg(shownMs)));
    }
    QVERIFY2(judged >= 8, qPrintable(QString::number(judged)));
}

void TestMetronome::firstTickIsSeenAsItIsHeard_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("started with no stream open yet") << QString();
    QTest::newRow("sound switched on after the stream closed") << QStringLiteral("silence");
    QTest::newRow("sound server back, the stream opened again") << QStringLiteral("server away");
    QTest::newRow("sound server back, its delay told late") << QStringLiteral("server away, delay told late");
    QTest::newRow("sound server back, not tried again yet") << QStringLiteral("server back untried");
}

// The first tick after the stream was closed, or after the sound server went away and came back,
// waits for the stream to open before it is heard; its picture waits with it rather than move the
// eyes well before the tick sounds.
void TestMetronome::firstTickIsSeenAsItIsHeard()
{
    QFETCH(QString, before);
    const TickInWorkingFolder tick(220, 0.5f);
    QVERIFY(tick.isReady());

    FakeSoundServer server;
    server.setStartDelayMs(100);
    const EngineOnServer onServer(server, 300);
    AudioEngine* engine = AudioEngine::instance();
    auto metronome = shownMetronome();
    chooseBeats(metronome.get(), 0);  // every tick sounds
    auto* controls = metronome->findChild<QMMusic::MetronomeControls*>();
    const auto* output = dynamic_cast<const QMMultiMedia::DeviceOutput*>(&engine->output());
    QVERIFY(output);
    // The new tempo starts the timer again: its first tick comes a whole interval after the paints
    // of the switch.
    int tempo = 120;
    if (!before.isEmpty()) {
        controls->setTempo(208);
        QTRY_VERIFY_WITH_TIMEOUT(server.onsets(0.1f, 100).size() >= 2, 10000);
    }
    if (before == QLatin1String("silence")) {
        auto* audible = button(metronome.get(), "AudiableTickButton");
        audible->click();
        QTRY_VERIFY_WITH_TIMEOUT(!output->isOpen(), 10000);
        audible->click();
    } else if (before.startsWith(QLatin1String("server away"))) {
        server.setUp(false);
        QTRY_VERIFY_WITH_TIMEOUT(!output->isAudible(), 5000);
        // The stream is tried again every little while. The one that reaches the server runs
        // after the first tick of the new tempo is asked for, and before that tick is due.
        server.setStartDelayMs(400);
        // A server just started may hold what it takes a while longer than the stream assumed,
        // and tell so only after the tick has been handed over.
        if (before.endsWith(QLatin1String("delay told late"))) {
            server.setSinkDelayMs(100);
            server.setFirstWordAfterMs(150);
        }
        const int openings = server.openings();
        server.setUp(true);
        QTRY_VERIFY_WITH_TIMEOUT(server.openings() > openings, 5000);
        tempo = 200;
    } else if (before == QLatin1String("server back untried")) {
        server.setUp(false);
        QTRY_VERIFY_WITH_TIMEOUT(!output->willHearNewSounds(), 5000);
        // Back just after a try found it away: the first tick of the new tempo is asked for before the
        // output would try again by itself, and its stream runs before that tick is due.
        const int openings = server.openings();
        QTRY_VERIFY_WITH_TIMEOUT(server.openings() > openings, 5000);
        server.setUp(true);
        tempo = 200;
    }
    std::vector<qint64> asked;
    QObject context;
    connect(engine, &AudioEngine::soundRequested, &context, [&server, &asked] { asked.push_back(server.frameNow()); });
    std::vector<qint64> paints;
    PaintRecorder recorder(metronome.get(), [&server, &paints] { paints.push_back(server.frameNow()); });
    controls->setTempo(tempo);
    QTRY_VERIFY_WITH_TIMEOUT(!asked.empty(), 5000);
    const qint64 firstAsked = asked.front();
    const auto after = [firstAsked](qint64 frame) { return frame > firstAsked; };
    const auto heard = [&server, after] {
        const std::vector<FakeSoundServer::Onset> onsets = server.onsets(0.1f, 100);
        const auto onset = std::find_if(onsets.begin(), onsets.end(),
                                        [after](const FakeSoundServer::Onset& at) { return after(at.frame); });
        return onset == onsets.end() ? qint64(-1) : onset->frame;
    };
    const auto shown = [&paints, after] {
        const auto paint = std::find_if(paints.begin(), paints.end(), after);
        return paint == paints.end() ? qint64(-1) : *paint;
    };
    QTRY_VERIFY_WITH_TIMEOUT(heard() >= 0 && shown() >= 0, 5000);

    const double shownMs = double(shown() - heard()) * 1000 / AudioEngine::sampleRate;
    // A busy machine may paint late; early it never should be.
    QVERIFY2(shownMs >= -30 && shownMs <= 60,
             qPrintable(QStringLiteral("the first tick was shown %1 ms after it was heard").arg(shownMs)));
}

bool TestMetronome::timerKeptNearItsGrid(const QVector<double>& requestMs, double intervalMs)
{
    // A timer held back beyond the grid's lead moves its tick, and the grid after it, by design.
    for (int tick = 2; tick < requestMs.size(); ++tick) {
        const double apart = requestMs[tick] - requestMs[tick - 1];
        if (apart < intervalMs * 1.5 && std::abs(apart - intervalMs) > QMMusic::TickGrid::leadMs * 0.8) {
            qInfo() << "tick" << tick << "came" << apart - intervalMs << "ms off the timer's interval";
            return false;
        }
    }
    return true;
}

void TestMetronome::picturesFollowTheWidgetSize_data()
{
    QTest::addColumn<QSize>("widgetSize");
    QTest::addColumn<QRect>("picture");
    // The 4:3 pictures keep their aspect and sit in the middle.
    QTest::newRow("wide") << QSize(1000, 600) << QRect(100, 0, 800, 600);
    QTest::newRow("tall") << QSize(600, 900) << QRect(0, 225, 600, 450);
    QTest::newRow("exact") << QSize(640, 480) << QRect(0, 0, 640, 480);
}

void TestMetronome::picturesFollowTheWidgetSize()
{
    QFETCH(QSize, widgetSize);
    QFETCH(QRect, picture);
    auto metronome = shownMetronome();
    chooseBeats(metronome.get(), 0);
    metronome->slotTick();  // eyes right, at the first size
    metronome->resize(widgetSize);
    QTRY_COMPARE(metronome->size(), widgetSize);
    metronome->slotTick();
    metronome->slotTick();  // eyes right again, at the new size

    QCOMPARE(metronome->eyesRightPixmap()->size(), picture.size());
    const QImage shot = metronome->grab().toImage();
    const QRgb right = colourOf(QStringLiteral("EyesRight@2x.png"));
    QCOMPARE(shot.pixel(picture.topLeft() + QPoint(1, 1)), right);
    QCOMPARE(shot.pixel(picture.bottomRight() - QPoint(1, 1)), right);
    if (picture.left() > 0)
        QCOMPARE(QColor(shot.pixel(picture.left() - 2, picture.center().y())), QColor(Qt::black));
    if (picture.top() > 0)
        QCOMPARE(QColor(shot.pixel(picture.center().x(), picture.top() - 2)), QColor(Qt::black));
}

STRUMBRELLA_TEST_MAIN(TestMetronome)
#include "tst_Metronome.moc"
