/*
 * Checks that a fresh recorder reports its default settings and keeps what it is given without
 * announcing a finish, and that the encoder gets file paths whole, with no shell reading them. The
 * last case runs the real encoder under a temporary HOME and is skipped where the program is not
 * installed. A watch for connection warnings starts before the first case and is read after the
 * last, so it spans them all.
 */
#include "ConnectionWarnings.h"
#include "SampleFiles.h"

#include <QMMultiMedia/NativeAudioRecorder.h>
#include <QMMultiMedia/_Coders/LameCoder.h>

#include <TestMain.h>

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using QMMultiMedia::EncoderSettings;
using QMMultiMedia::LameCoder;
using QMMultiMedia::NativeAudioRecorder;

class RecorderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ConnectionWarnings::watch(); }
    void cleanupTestCase();
    void newRecorderHasTheDefaultSettings();
    void settingsAndLocationAreKeptAsGiven();
    void encoderArgumentsKeepEachPathWhole_data();
    void encoderArgumentsKeepEachPathWhole();
    void encoderRunsWithoutAShell();
};

void RecorderTest::newRecorderHasTheDefaultSettings()
{
    NativeAudioRecorder recorder;
    const EncoderSettings settings = recorder.encoderSettings();
    QCOMPARE(settings.codec, QString("WAV"));
    QCOMPARE(settings.sampleRate, 44100);
    QCOMPARE(settings.channelCount, 2);
    QCOMPARE(settings.sampleSize, 16);
    QCOMPARE(settings.bitRate, 128000);
    QCOMPARE(settings.quality, 3);
    QVERIFY(recorder.outputLocation().isEmpty());
    QCOMPARE(recorder.duration(), qint64(0));
    QVERIFY(recorder.supportedAudioCodecs().isEmpty());
}

void RecorderTest::settingsAndLocationAreKeptAsGiven()
{
    NativeAudioRecorder recorder;
    QSignalSpy finished(&recorder, SIGNAL(finished()));
    // Every value differs from the defaults checked above, so a setter that did nothing would fail
    // the comparison below.
    const EncoderSettings given{"MP3", 22050, 1, 8, 64000, 5};
    recorder.setEncoderSettings(given);

    recorder.slotStart("/music/take one.wav");
    QCOMPARE(recorder.outputLocation(), QString("/music/take one.wav"));
    recorder.slotStop();
    recorder.slotSuspend();
    recorder.slotResume();
    // A start without a path must keep the earlier location, not clear it.
    recorder.slotStart();
    QCOMPARE(recorder.outputLocation(), QString("/music/take one.wav"));
    QVERIFY(recorder.encoderSettings() == given);
    // The event loop runs for 50 ms so that a late signal would still reach the spy before the
    // count is read.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
}

void RecorderTest::encoderArgumentsKeepEachPathWhole_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/home/ann/Strumbrella/";
    QTest::newRow("blanks") << "/home/ann lee/My  Music/";
    QTest::newRow("quotes") << "/home/o'neil/\"quoted\"/";
    QTest::newRow("dollar and backticks") << "/home/$USER/`date`/$(rm -rf x)/";
    QTest::newRow("backslash and semicolon") << "/home/a\\ b;c&d|e/";
    QTest::newRow("looks like an option") << "/-h/--help/";
}

void RecorderTest::encoderArgumentsKeepEachPathWhole()
{
    QFETCH(QString, folder);
    const QStringList arguments = LameCoder::arguments(folder + "test.wav", folder + "test.mp3");
    QCOMPARE(arguments.size(), 3);
    QCOMPARE(arguments.at(1), folder + "test.wav");
    QCOMPARE(arguments.at(2), folder + "test.mp3");
    QVERIFY(arguments.at(0).startsWith('-'));
    QCOMPARE(LameCoder::program(), QString("lame"));
}

// The home folder's name would run commands if a shell read it.
void RecorderTest::encoderRunsWithoutAShell()
{
    if (QStandardPaths::findExecutable(LameCoder::program()).isEmpty())
        QSKIP("the encoder is not installed");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString canary = root.filePath("ran");
    // The canary path contains slashes, so this name becomes several nested folders and needs
    // mkpath. Either touch, if run, would create "ran" directly under root.
    const QString home = root.filePath("it's \"my\" home $HOME `touch " + canary + "` $(touch " + canary + ")");
    QVERIFY(QDir().mkpath(home));
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));

    // Both paths are fetched while HOME points at the odd folder; the comparison below proves that
    // the input path follows it.
    const QString input = LameCoder::inputFile();
    const QString output = LameCoder::outputFile();
    QCOMPARE(input, home + "/Strumbrella/test.wav");
    SampleFiles samples;
    QVERIFY(QFile::copy(samples.tone("take.wav", 300), input));
    LameCoder coder;
    coder.start();
    // HOME goes back only after start, so the encoder is launched under the odd name.
    qputenv("HOME", previousHome);

    // Waiting for real output first matters: checking the canary earlier could pass simply because
    // nothing had run yet.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(output).size() > 1000, 20000);
    QVERIFY(!QFileInfo::exists(canary));
}

void RecorderTest::cleanupTestCase()
{
    QCOMPARE(ConnectionWarnings::collected(), QStringList());
}

STRUMBRELLA_TEST_MAIN(RecorderTest)
#include "tst_Recorder.moc"
