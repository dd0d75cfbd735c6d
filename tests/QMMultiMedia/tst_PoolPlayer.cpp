/*
 * Checks AudioPlayersPool, the NativeAudioPlayer objects it starts, and AudioPoolPlayer, the
 * single shared object with a pool of its own. A pool built with -1 starts a new player for each
 * sample and lets it go once it ends or fails; a pool with a positive limit keeps its players and
 * reuses idle ones. The tests start samples, attach a watcher to each player before the event loop
 * runs, and then wait until the players are gone. The watchers keep their signal counts after
 * that, so the outcome can still be checked.
 */
#include "ConnectionWarnings.h"
#include "SampleFiles.h"

#include <QMMultiMedia/AudioPlayersPool.h>
#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMultiMedia/NativeAudioPlayer.h>

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using QMMultiMedia::AudioPlayersPool;
using QMMultiMedia::AudioPoolPlayer;
using QMMultiMedia::NativeAudioPlayer;

namespace {

// The first media player of a run may wait for the media back end's plugin registry.
constexpr int playbackTimeoutMs = 20000;

// Watches one player of a pool until it is gone.
struct WatchedPlayer
{
    // It must be created before the event loop runs, or a signal may be missed. The QPointer turns
    // null when the player is destroyed, while the spies keep what they have counted.
    explicit WatchedPlayer(NativeAudioPlayer* player)
        : pointer(player), finished(player, SIGNAL(finished())), failed(player, SIGNAL(failed()))
    {
    }
    QPointer<NativeAudioPlayer> pointer;
    QSignalSpy finished;
    QSignalSpy failed;
};

// The order is that of pool.players(), so index 0 belongs to the sample started first. Each
// watcher is held by pointer because QSignalSpy can be neither copied nor moved, which storing the
// watchers directly in the vector would need.
std::vector<std::unique_ptr<WatchedPlayer>> watchAll(const AudioPlayersPool& pool)
{
    std::vector<std::unique_ptr<WatchedPlayer>> watched;
    for (NativeAudioPlayer* player : pool.players())
        watched.push_back(std::make_unique<WatchedPlayer>(player));
    return watched;
}

// An empty list counts as all gone, so callers check the number of players before they wait.
bool allGone(const std::vector<std::unique_ptr<WatchedPlayer>>& watched)
{
    for (const auto& player : watched) {
        if (player->pointer)
            return false;
    }
    return true;
}

}  // namespace

class PoolPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void poolHoldsEachPlayerUntilItsSampleEnds_data();
    void poolHoldsEachPlayerUntilItsSampleEnds();
    void generatedChordSoundsFromTheResourcesFolder();
    void unplayableFileLeavesNoPlayerBehind_data();
    void unplayableFileLeavesNoPlayerBehind();
    void poolVolumeAppliesToPlayersStartedLater_data();
    void poolVolumeAppliesToPlayersStartedLater();
    void limitedPoolReusesPlayersAndDropsWhenAllPlay();

    void playerVolumeIsTruncatedAndCapped_data();
    void playerVolumeIsTruncatedAndCapped();
    void muteRemembersTheVolume();
    void durationIsUnknownUntilTheMediaReportsIt();

    void poolPlayerIsOneObjectAndReportsAbsolutePaths();

private:
    SampleFiles m_files;
    QString m_short;
    QString m_other;
};

void PoolPlayerTest::initTestCase()
{
    ConnectionWarnings::watch();
    QVERIFY(m_files.isValid());
    m_short = m_files.tone("short.wav", 150);
    // The space, apostrophe and dollar sign check that such paths reach the back end unchanged.
    m_other = m_files.tone("other tone's $name.wav", 120, 660);
    QVERIFY(!m_short.isEmpty());
    QVERIFY(!m_other.isEmpty());
}

void PoolPlayerTest::poolHoldsEachPlayerUntilItsSampleEnds_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("relativeToWorkingFolder");
    QTest::newRow("one sample") << QStringList{"short.wav"} << false;
    // The same file twice must give two players and not restart the first.
    QTest::newRow("same sample twice") << QStringList{"short.wav", "short.wav"} << false;
    QTest::newRow("six-note chord") << QStringList{"short.wav", "other tone's $name.wav", "short.wav",
                                                   "other tone's $name.wav", "short.wav", "short.wav"}
                                    << false;
    QTest::newRow("paths relative to the working folder")
        << QStringList{"short.wav", "other tone's $name.wav"} << true;
}

void PoolPlayerTest::poolHoldsEachPlayerUntilItsSampleEnds()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, relativeToWorkingFolder);

    const QString previousFolder = QDir::currentPath();
    QDir folder(m_files.folder());
    if (relativeToWorkingFolder) {
        // The working folder becomes the parent of the sample folder, so the paths take the form
        // of folder name, slash, file name.
        QVERIFY(QDir::setCurrent(QFileInfo(m_files.folder()).path()));
        folder = QDir(QFileInfo(m_files.folder()).fileName());
    }
    AudioPlayersPool pool(-1);
    pool.setVolume(50);
    for (const QString& name : paths)
        pool.play(relativeToWorkingFolder ? folder.path() + "/" + name : folder.filePath(name));
    // The old folder is restored before the event loop runs, so a relative path has to be resolved
    // by the time play() returns.
    QDir::setCurrent(previousFolder);

    // Checked before any event is handled, so no player can have left the pool yet.
    QCOMPARE(pool.players().size(), paths.size());
    const auto watched = watchAll(pool);
    QTRY_VERIFY_WITH_TIMEOUT(pool.players().isEmpty(), playbackTimeoutMs);
    // A player leaves the pool's list and is destroyed in two separate steps, so each is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(allGone(watched), playbackTimeoutMs);
    for (const auto& player : watched) {
        QCOMPARE(player->finished.count(), 1);
        QCOMPARE(player->failed.count(), 0);
    }
}

// The program names its samples relative to the working folder, as here.
void PoolPlayerTest::generatedChordSoundsFromTheResourcesFolder()
{
    const QStringList chord = {"E2", "B2", "E3", "Gd3", "B3", "E4"};
    AudioPlayersPool pool(-1);
    pool.setVolume(50);
    for (const QString& note : chord) {
        const QString path = "Resources/guitar_440_" + note + ".mp3";
        // The path is printed on failure, which shows at once whether a sample is missing or the
        // test runs in the wrong working folder.
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        pool.play(path);
    }
    QCOMPARE(pool.players().size(), chord.size());
    const auto watched = watchAll(pool);
    QTRY_VERIFY_WITH_TIMEOUT(allGone(watched), playbackTimeoutMs);
    for (const auto& player : watched) {
        QCOMPARE(player->finished.count(), 1);
        QCOMPARE(player->failed.count(), 0);
    }
}

void PoolPlayerTest::unplayableFileLeavesNoPlayerBehind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("noise named .mp3") << "corrupt";
    QTest::newRow("a folder") << "folder";
    // No branch of the test matches this kind, so the path stays empty.
    QTest::newRow("empty path") << "no path";
}

void PoolPlayerTest::unplayableFileLeavesNoPlayerBehind()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == "missing")
        path = m_files.missing("nothing here.mp3");
    else if (kind == "empty")
        path = m_files.empty("empty.mp3");
    else if (kind == "corrupt")
        path = m_files.corrupt("noise.mp3");
    else if (kind == "folder")
        path = m_files.folder();

    AudioPlayersPool pool(-1);
    pool.setVolume(50);
    pool.play(path);
    pool.play(m_short);  // a good sample next to it still ends normally
    // Even the unplayable file has a player at first; the failure is handled later, in the event
    // loop.
    QCOMPARE(pool.players().size(), 2);
    const auto watched = watchAll(pool);

    QTRY_VERIFY_WITH_TIMEOUT(pool.players().isEmpty(), playbackTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(allGone(watched), playbackTimeoutMs);
    // The bad file was started first and so has index 0. It must never report an end, and its
    // failure may be reported more than once. The good sample at index 1 ends exactly once without
    // a failure.
    QCOMPARE(watched[0]->finished.count(), 0);
    QVERIFY(watched[0]->failed.count() >= 1);
    QCOMPARE(watched[1]->finished.count(), 1);
    QCOMPARE(watched[1]->failed.count(), 0);
}

void PoolPlayerTest::poolVolumeAppliesToPlayersStartedLater_data()
{
    QTest::addColumn<bool>("setVolume");
    QTest::addColumn<int>("poolVolume");
    QTest::addColumn<double>("playerVolume");
    // Without a call to setVolume() the pool starts its players at 1, although a NativeAudioPlayer
    // on its own starts at 50.
    QTest::newRow("never set") << false << 0 << 1.0;
    QTest::newRow("chord pages") << true << 50 << 50.0;
    QTest::newRow("tuner") << true << 6 << 6.0;
    QTest::newRow("above the top") << true << 150 << 100.0;
    QTest::newRow("silent") << true << 0 << 0.0;
}

void PoolPlayerTest::poolVolumeAppliesToPlayersStartedLater()
{
    QFETCH(bool, setVolume);
    QFETCH(int, poolVolume);
    QFETCH(double, playerVolume);

    AudioPlayersPool pool(-1);
    pool.play(m_short);
    if (setVolume)
        pool.setVolume(poolVolume);
    pool.play(m_short);

    QCOMPARE(pool.players().size(), 2);
    // The first player was started before setVolume() and must keep its 1; only the second takes
    // the new value.
    QCOMPARE(pool.players().at(0)->volume(), 1.0);
    QCOMPARE(pool.players().at(1)->volume(), playerVolume);
    QTRY_VERIFY_WITH_TIMEOUT(pool.players().isEmpty(), playbackTimeoutMs);
}

void PoolPlayerTest::limitedPoolReusesPlayersAndDropsWhenAllPlay()
{
    AudioPlayersPool pool(2);
    pool.play(m_short);
    pool.play(m_other);
    QCOMPARE(pool.players().size(), 2);
    NativeAudioPlayer* first = pool.players().at(0);
    NativeAudioPlayer* second = pool.players().at(1);
    QVERIFY(first->isPlaying());
    QVERIFY(second->isPlaying());
    // With both players busy there is none to hand out, which is why the next sample is dropped
    // and not queued.
    QCOMPARE(pool.freePlayer(), nullptr);
    pool.play(m_short);  // dropped
    QCOMPARE(pool.players().size(), 2);

    first->stop();
    // A stopped player stays in the list and is free at once, so the next sample goes to it and
    // the size remains 2.
    QCOMPARE(pool.freePlayer(), first);
    pool.play(m_other);
    QCOMPARE(pool.players().size(), 2);
    QVERIFY(first->isPlaying());

    // Limited players are kept after their end and reused.
    QTRY_VERIFY_WITH_TIMEOUT(!first->isPlaying() && !second->isPlaying(), playbackTimeoutMs);
    QCOMPARE(pool.players().size(), 2);
    QCOMPARE(pool.freePlayer(), second);  // the last free one in the list
    // Players of a limited pool are not removed when their sample ends, unlike those of an
    // unlimited one, so the test deletes them itself.
    qDeleteAll(pool.players());
}

void PoolPlayerTest::playerVolumeIsTruncatedAndCapped_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("expected");
    QTest::newRow("fraction") << 49.9 << 49.0;
    QTest::newRow("whole") << 75.0 << 75.0;
    QTest::newRow("top") << 100.0 << 100.0;
    QTest::newRow("above the top") << 100.5 << 100.0;
    // This does not fit a 32-bit integer, so the cap has to come before any cut to a whole number
    // of that size. The row far below zero tests the same at the other end.
    QTest::newRow("far above") << 1e12 << 100.0;
    // Cutting the fraction gives 0, and the test then expects the player to count as muted,
    // although the request was above zero.
    QTest::newRow("below one") << 0.5 << 0.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -5.0 << 0.0;
    QTest::newRow("far below") << -1e12 << 0.0;
    // Comparisons with NaN are false, so plain range checks alone would let it through; it has to
    // end up as silence.
    QTest::newRow("not a number") << qQNaN() << 0.0;
}

void PoolPlayerTest::playerVolumeIsTruncatedAndCapped()
{
    QFETCH(double, requested);
    QFETCH(double, expected);
    NativeAudioPlayer player;
    // A new player starts at 50, which is not a result of any row, so an ignored request cannot
    // pass by chance.
    QCOMPARE(player.volume(), 50.0);
    player.setVolume(requested);
    QCOMPARE(player.volume(), expected);
    QCOMPARE(player.isMuted(), expected <= 0);
}

void PoolPlayerTest::muteRemembersTheVolume()
{
    NativeAudioPlayer player;
    player.setMuted(false);  // never muted: stays at the starting volume
    QCOMPARE(player.volume(), 50.0);

    player.setVolume(30);
    player.setMuted(true);
    QVERIFY(player.isMuted());
    QCOMPARE(player.volume(), 0.0);
    // The volume is 0 by now. If this call remembered it again, unmuting would give 0 instead of
    // the 30 from before the first mute.
    player.setMuted(true);  // a second mute keeps what the first remembered
    player.setMuted(false);
    QVERIFY(!player.isMuted());
    QCOMPARE(player.volume(), 30.0);
}

void PoolPlayerTest::durationIsUnknownUntilTheMediaReportsIt()
{
    const QString longer = m_files.tone("longer.wav", 400);
    NativeAudioPlayer player;
    QSignalSpy finished(&player, SIGNAL(finished()));
    QSignalSpy failed(&player, SIGNAL(failed()));

    player.setFile(longer);
    QCOMPARE(player.fileName(), longer);
    QCOMPARE(player.duration(), qint64(-1));
    // Plays a path while the set file stays as it is: fileName() still gives the longer tone, but
    // the length reported afterwards is that of the short one.
    player.play(m_short);
    QCOMPARE(player.fileName(), longer);  // playing a path does not change the file
    QCOMPARE(player.duration(), qint64(-1));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, playbackTimeoutMs);
    QVERIFY(qAbs(player.duration() - 150) <= 5);

    player.setFile(longer);
    // Setting the same file again must clear the 150 ms just measured, or the old length would
    // pass for that of the new media.
    QCOMPARE(player.duration(), qint64(-1));
    // Without a path the file given to setFile() is played, hence about 400 ms this time.
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, playbackTimeoutMs);
    QVERIFY(qAbs(player.duration() - 400) <= 5);
    QCOMPARE(failed.count(), 0);
}

void PoolPlayerTest::poolPlayerIsOneObjectAndReportsAbsolutePaths()
{
    // This pool belongs to the shared object and outlives the test, so the test waits until it is
    // empty before it returns.
    AudioPoolPlayer* poolPlayer = AudioPoolPlayer::instance();
    QCOMPARE(AudioPoolPlayer::instance(), poolPlayer);
    AudioPlayersPool* pool = poolPlayer->pool();

    const QString previousFolder = QDir::currentPath();
    // The relative names below resolve against the sample folder, which is also where m_short and
    // m_other were made.
    QVERIFY(QDir::setCurrent(m_files.folder()));
    {
        TestSupport::PoolPathRecorder recorder;
        poolPlayer->setVolume(50);
        poolPlayer->play("short.wav");
        poolPlayer->play(m_other);
        poolPlayer->setVolume(6);
        poolPlayer->play("./short.wav");
        QDir::setCurrent(previousFolder);

        // Both "short.wav" and "./short.wav" must be reported as the same absolute path, with the
        // leading dot removed.
        QCOMPARE(recorder.paths(), (QStringList{m_short, m_other, m_short}));
        QCOMPARE(recorder.fileNames(), (QStringList{"short.wav", "other tone's $name.wav", "short.wav"}));
        QCOMPARE(pool->players().size(), 3);
        // The change to 6 came after the second sample started, so that player keeps 50 and only
        // the third gets 6.
        QCOMPARE(pool->players().at(1)->volume(), 50.0);
        QCOMPARE(pool->players().at(2)->volume(), 6.0);
        // The pool has to be empty before the block ends, since the check after it expects exactly
        // one player.
        QTRY_VERIFY_WITH_TIMEOUT(pool->players().isEmpty(), playbackTimeoutMs);
    }
    // A recorder that is gone is no longer called (the sanitizer would catch the dangling call).
    poolPlayer->play(m_short);
    QCOMPARE(pool->players().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(pool->players().isEmpty(), playbackTimeoutMs);
}

void PoolPlayerTest::cleanupTestCase()
{
    // The list must still be empty after the last test, so a warning from any earlier one fails
    // the run.
    QCOMPARE(ConnectionWarnings::collected(), QStringList());
}

STRUMBRELLA_TEST_MAIN(PoolPlayerTest)
#include "tst_PoolPlayer.moc"
