/*
 * Checks the shared player returned by AudioPlayer::instance() and, for back-end errors, a
 * NativeAudioPlayer created on the spot. Restart behaviour is tested by running a probe program
 * twice in one temporary home folder and comparing the values it prints. The remaining tests stay
 * in this process and share one player object, so volume, mute and play state carry over from one
 * test to the next. They also share one short tone made in initTestCase, and playback is followed
 * by counting finished() signals while the event loop runs.
 */
#include "ConnectionWarnings.h"
#include "SampleFiles.h"

#include <QMMultiMedia/AudioPlayer.h>
#include <QMMultiMedia/NativeAudioPlayer.h>

#include <TestEnvironment.h>
#include <TestMain.h>

#include <QMediaPlayer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using QMMultiMedia::AudioPlayer;

namespace {

// This is an upper bound and not a delay: the QTRY macros return as soon as their condition holds.
constexpr int playbackTimeoutMs = 20000;

using Report = QMap<QString, QString>;

// Runs the player probe once in the given HOME; its settings stay there for the next run.
Report runPlayerProbe(const QString& home, const QStringList& commands)
{
    // The probe inherits the normal environment except for its home. XDG_CONFIG_HOME is replaced
    // too, because a value inherited from the caller would take precedence over the .config folder
    // under HOME and the runs would share the user's settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TestSupport::buildPath(QStringLiteral(AUDIO_PLAYER_PROBE_PATH)), commands);
    Report report;
    // A probe that does not start, runs over 30 seconds or exits with a non-zero code gives an
    // empty report. Looking up a key then yields an empty string, so the caller's first comparison
    // with "50" fails.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return report;
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        // The split is at the first equals sign, so a value may itself contain one:
        // "start.volume=50" becomes key "start.volume" with value "50". Lines without a sign, or
        // with nothing before it, are skipped.
        const int equals = line.indexOf('=');
        if (equals > 0)
            report.insert(line.left(equals), line.mid(equals + 1));
    }
    return report;
}

}  // namespace

// Qt Test runs the private slots in declaration order, with initTestCase first and cleanupTestCase
// last. A slot ending in _data fills the table for the test of the same name, which then runs once
// per row.
class AudioPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void muteAndVolumeSurviveARestart_data();
    void muteAndVolumeSurviveARestart();
    void quittingStoresVolumeAndMute();
    void playOncePlaysToTheEndOnce();
    void loopedPlayRepeatsUntilStopped();
    void remainingIsDurationMinusPosition();
    void backEndErrorIsAFailure_data();
    void backEndErrorIsAFailure();

private:
    SampleFiles m_files;
    QString m_short;
};

void AudioPlayerTest::initTestCase()
{
    ConnectionWarnings::watch();
    QVERIFY(m_files.isValid());
    m_short = m_files.tone("loop me.wav", 120);
    QVERIFY(!m_short.isEmpty());
}

void AudioPlayerTest::muteAndVolumeSurviveARestart_data()
{
    QTest::addColumn<QStringList>("firstRun");
    QTest::addColumn<QStringList>("secondRun");
    QTest::addColumn<QString>("restoredVolume");
    QTest::addColumn<QString>("restoredMuted");
    QTest::addColumn<QString>("finalVolume");
    QTest::newRow("first start is audible") << QStringList() << QStringList() << "50" << "false" << "50";
    QTest::newRow("volume kept") << QStringList{"volume=75"} << QStringList() << "75" << "false" << "75";
    QTest::newRow("fraction truncated") << QStringList{"volume=33.9"} << QStringList() << "33" << "false"
                                        << "33";
    // Muting shows up after the restart as volume 0 together with the mute flag, so the second run
    // starts at "0" and "true". Its unmute then has to bring back an audible 50 and not the stored
    // 0.
    QTest::newRow("mute kept, unmute gives the starting volume")
        << QStringList{"mute"} << QStringList{"unmute"} << "0" << "true" << "50";
    QTest::newRow("unmuted again") << QStringList{"mute", "unmute", "volume=20"} << QStringList() << "20"
                                   << "false" << "20";
}

void AudioPlayerTest::muteAndVolumeSurviveARestart()
{
    QFETCH(QStringList, firstRun);
    QFETCH(QStringList, secondRun);
    QFETCH(QString, restoredVolume);
    QFETCH(QString, restoredMuted);
    QFETCH(QString, finalVolume);

    // Each row gets a fresh home, so the first run finds no stored settings. Both runs of the row
    // must use the same folder, since it is the only link between them.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const Report first = runPlayerProbe(home.path(), firstRun);
    // The start values are those before the commands take effect: the row with "volume=75" also
    // expects 50 here.
    QCOMPARE(first.value("start.volume"), QString("50"));
    QCOMPARE(first.value("start.muted"), QString("false"));

    const Report second = runPlayerProbe(home.path(), secondRun);
    QCOMPARE(second.value("start.volume"), restoredVolume);
    QCOMPARE(second.value("start.muted"), restoredMuted);
    QCOMPARE(second.value("end.volume"), finalVolume);
}

void AudioPlayerTest::quittingStoresVolumeAndMute()
{
    auto* app = QMWidgets::App::instance();
    AudioPlayer* player = AudioPlayer::instance();
    QCOMPARE(AudioPlayer::instance(), player);
    player->setVolume(64.5);
    QVERIFY(QMetaObject::invokeMethod(player, "slotSetAboutToQuit"));
    // The fallback values differ from the expected ones (-1 against 64, true against false), so a
    // setting that was never written fails the comparison. The requested 64.5 is already cut to
    // 64.
    QCOMPARE(app->setting("/SoundVolume", -1).toDouble(), 64.0);
    QCOMPARE(app->setting("/SoundMute", true).toBool(), false);

    player->setMuted(true);
    QVERIFY(QMetaObject::invokeMethod(player, "slotSetAboutToQuit"));
    QCOMPARE(app->setting("/SoundVolume", -1).toDouble(), 0.0);
    QCOMPARE(app->setting("/SoundMute", false).toBool(), true);
    // Unmuting brings back the 64 from before the mute and leaves the shared player audible for
    // the tests that follow.
    player->setMuted(false);
    QCOMPARE(player->volume(), 64.0);
}

void AudioPlayerTest::playOncePlaysToTheEndOnce()
{
    AudioPlayer* player = AudioPlayer::instance();
    QSignalSpy finished(player, SIGNAL(finished()));
    player->play(m_short, false);
    QCOMPARE(player->fileName(), m_short);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, playbackTimeoutMs);
    // The tone lasts 120 ms, so an unwanted second pass would end within these 300 ms and raise
    // the count to 2.
    QTest::qWait(300);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!player->isPlaying());
}

void AudioPlayerTest::loopedPlayRepeatsUntilStopped()
{
    AudioPlayer* player = AudioPlayer::instance();
    QSignalSpy finished(player, SIGNAL(finished()));
    player->play(m_short, true);
    // Each pass reports its own finished(), so three signals prove that the file was started again
    // at least twice.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 3, playbackTimeoutMs);

    player->slotStop();
    QVERIFY(player->isStopped());
    const int passes = finished.count();
    QTest::qWait(300);
    QVERIFY(finished.count() <= passes + 1);  // a pass already ending may still report
    QVERIFY(player->isStopped());

    // A later single play is not repeated either.
    player->play(m_short, true);
    player->play(m_short, false);
    // Counting starts afresh after the single play has replaced the looped one. If the loop were
    // still active, more than one signal would arrive by the end of the 300 ms wait.
    finished.clear();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, playbackTimeoutMs);
    QTest::qWait(300);
    QCOMPARE(finished.count(), 1);
}

void AudioPlayerTest::remainingIsDurationMinusPosition()
{
    AudioPlayer* player = AudioPlayer::instance();
    player->play(m_short, false);
    QCOMPARE(player->duration(), qint64(-1));
    // The subtraction is done even while the length is unknown: with duration -1 and position 0
    // the result is -1.
    QCOMPARE(player->remaining(), -1 - player->position());
    QSignalSpy finished(player, SIGNAL(finished()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, playbackTimeoutMs);
    // Once the tone has played, the reported length may be off by 5 ms either way, so 115 to 125
    // is accepted.
    QVERIFY(qAbs(player->duration() - 120) <= 5);
    QCOMPARE(player->remaining(), player->duration() - player->position());
}

void AudioPlayerTest::backEndErrorIsAFailure_data()
{
    QTest::addColumn<QMediaPlayer::Error>("error");
    QTest::addColumn<int>("failures");
    QTest::newRow("resource") << QMediaPlayer::ResourceError << 1;
    QTest::newRow("format") << QMediaPlayer::FormatError << 1;
    QTest::newRow("network") << QMediaPlayer::NetworkError << 1;
    QTest::newRow("access denied") << QMediaPlayer::AccessDeniedError << 1;
    QTest::newRow("no error") << QMediaPlayer::NoError << 0;
}

// A back end may report an error while the media it holds stays loaded: that too means the file
// cannot be played, and never that it played to its end.
void AudioPlayerTest::backEndErrorIsAFailure()
{
    QFETCH(QMediaPlayer::Error, error);
    QFETCH(int, failures);
    QMMultiMedia::NativeAudioPlayer player;
    QSignalSpy failed(&player, SIGNAL(failed()));
    QSignalSpy finished(&player, SIGNAL(finished()));
    player.setFile(m_short);
    auto* media = player.findChild<QMediaPlayer*>();
    QVERIFY(media);
    // The media must be loaded before the error is raised. Otherwise a failure could come from the
    // loading itself and the counts below would prove nothing about the error signal.
    QTRY_COMPARE(media->mediaStatus(), QMediaPlayer::LoadedMedia);
    // The argument selects the error signal over the getter of the same name. The counts are read
    // without running the event loop, so failed() has to be emitted during this call.
    emit media->error(error);
    QCOMPARE(failed.count(), failures);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(media->mediaStatus(), QMediaPlayer::LoadedMedia);
}

void AudioPlayerTest::cleanupTestCase()
{
    // As this runs after the tests, an entry collected at any point since watch() in initTestCase
    // fails here.
    QCOMPARE(ConnectionWarnings::collected(), QStringList());
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
STRUMBRELLA_TEST_MAIN(AudioPlayerTest)
#include "tst_AudioPlayer.moc"
