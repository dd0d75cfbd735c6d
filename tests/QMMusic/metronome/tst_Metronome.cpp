// The metronome ticked by hand and by its timer: which beat label, picture and sound each tick
// gives, the switches and the beat count mid-bar, tempo changes, and what becomes of players of
// sounds that cannot be played. The scene pictures are replaced by plain pictures of distinct
// colours, so a grab of the widget tells which one is on screen.
#include <TestMain.h>

#include <QMMultiMedia/NativeAudioPlayer.h>
#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/metronome/MetronomeBeats.h>
#include <QMMusic/metronome/MetronomeControls.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using QMMultiMedia::NativeAudioPlayer;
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

// Records the file of every sound the metronome starts, and keeps watch over its players.
class SoundLog : public QObject
{
public:
    explicit SoundLog(Metronome* metronome)
    {
        connect(metronome, &Metronome::soundStarted, this, [this](NativeAudioPlayer* player) {
            files << QFileInfo(player->fileName()).fileName();
            players << player;
        });
    }
    QString takeSounds()
    {
        const QString text = files.join(QLatin1Char(' '));
        files.clear();
        return text;
    }
    int livingPlayers() const
    {
        return int(std::count_if(players.cbegin(), players.cend(), [](const QPointer<NativeAudioPlayer>& p) { return !p.isNull(); }));
    }

    QStringList files;
    QList<QPointer<NativeAudioPlayer>> players;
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
    void playersOfUnplayableFilesGo();
    void picturesFollowTheWidgetSize_data();
    void picturesFollowTheWidgetSize();

private:
    std::unique_ptr<Metronome> shownMetronome();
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
    SoundLog log(metronome.get());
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
    SoundLog log(metronome.get());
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
    SoundLog log(metronome.get());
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
    SoundLog log(metronome.get());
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
    QVERIFY(log.players.isEmpty());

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
    SoundLog log(metronome.get());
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
    SoundLog log(metronome.get());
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
    QSignalSpy sounds(metronome.get(), &Metronome::soundStarted);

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
    QSignalSpy sounds(metronome.get(), &Metronome::soundStarted);
    metronome->slotTickIntervalChanged(tempo);
    // Still ticking at 208.
    QTRY_VERIFY_WITH_TIMEOUT(sounds.count() >= 2, 1500);
}

// Here no sound file exists: every player must go instead of waiting for an end that never comes.
void TestMetronome::playersOfUnplayableFilesGo()
{
    auto metronome = std::make_unique<Metronome>(nullptr);
    SoundLog log(metronome.get());
    for (int i = 0; i < 10; ++i)
        metronome->slotTick();
    QCOMPARE(log.files.count(QStringLiteral("bell.wav")), 2);
    QCOMPARE(log.players.size(), 9);
    QTRY_COMPARE_WITH_TIMEOUT(log.livingPlayers(), 0, 20000);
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
