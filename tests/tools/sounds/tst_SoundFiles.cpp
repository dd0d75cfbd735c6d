#include <TestMain.h>

#include "PitchEstimator.h"
#include "SoundTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using namespace SoundTest;

namespace {

// "guitar_440_Cd4.mp3" -> 440 Hz and the key number of C sharp 4 (60 is C4), read from the
// name alone; 0 Hz when the name is not a note file.
struct NoteOfFile
{
    int concertPitch = 0;
    int keyNumber = 0;
};

NoteOfFile noteOfFile(const QString& fileName)
{
    const QStringList parts = QString(fileName).remove(QStringLiteral(".mp3")).split(QLatin1Char('_'));
    if (parts.size() != 3 || parts[2].size() < 2)
        return {};
    const QString note = parts[2];
    const int letter = QStringLiteral("C D EF G A B").indexOf(note.at(0));
    const bool sharp = note.at(1) == QLatin1Char('d');
    bool octaveOk = false;
    const int octave = note.mid(sharp ? 2 : 1).toInt(&octaveOk);
    if (letter < 0 || !octaveOk)
        return {};
    return {parts[1].toInt(), 12 * (octave + 1) + letter + (sharp ? 1 : 0)};
}

// The samples up to `length`, low-passed by three sections a little above the note. A filter
// moves no partial, so the period then found is the fundamental's own rather than a compromise
// with the stretched upper partials of a stiff (piano) string.
QVector<float> fundamentalOnly(const QVector<float>& samples, double noteHz, int sampleRate, int length)
{
    const double w0 = 2 * M_PI * std::min(1.3 * noteHz, 0.45 * sampleRate) / sampleRate;
    const double alpha = std::sin(w0) / (2 * M_SQRT1_2);
    const double a0 = 1 + alpha;
    const double b0 = (1 - std::cos(w0)) / 2 / a0, b1 = (1 - std::cos(w0)) / a0;
    const double a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
    QVector<float> out = samples.mid(0, length);
    for (int section = 0; section < 3; ++section) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& value : out) {
            const double y = b0 * value + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = value;
            y2 = y1;
            y1 = y;
            value = float(y);
        }
    }
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Every sample file the program plays, and the generator that makes them.
class TestSoundFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyNoteFile_data();
    void everyNoteFile();
    void generatorRepeatsItsBytesAndRewritesOnlyWhatDiffers();
};

void TestSoundFiles::everyNoteFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("sharesTheMixer");
    const QSet<QString> mixed = chordPageNames() + notesFinderNames();
    QStringList names = (mixed + tunerNames()).values();
    names.sort();
    for (const QString& name : qAsConst(names))
        QTest::newRow(qPrintable(name)) << name << mixed.contains(name);
}

// Every note file, not just a few: a played note of any instrument, at any pitch, is heard
// (a tenth of the mixer's room at least), starts with the press (a tenth of its peak within
// 5 ms), lasts 2 to 3 s, ends in silence rather than cut off, and is in tune; chord and finder
// notes also leave room for six of them in the mixer.
void TestSoundFiles::everyNoteFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, sharesTheMixer);
    const NoteOfFile note = noteOfFile(fileName);
    QVERIFY2(note.concertPitch > 0, "not a note file name");
    const double expectedHz = equalTempered(note.concertPitch, note.keyNumber - 69);

    const DecodedAudio audio = load(fileName);
    QVERIFY2(audio.isValid(), qPrintable(audio.error()));
    QCOMPARE(audio.sampleRate(), 44100);
    QCOMPARE(audio.channels(), 1);
    QVERIFY2(audio.seconds() >= 2.0 && audio.seconds() <= 3.0, qPrintable(QString::number(audio.seconds())));

    const QVector<float>& samples = audio.samples();
    const double peak = audio.peak();
    QVERIFY2(peak < 1.0 && (!sharesTheMixer || peak <= kNotePeakLimit) && peak > kNotePeakLimit / 10,
             qPrintable(QStringLiteral("peak %1 dBFS").arg(20 * std::log10(peak))));
    int onset = 0;
    while (onset < samples.size() && std::abs(samples[onset]) < 0.1 * peak)
        ++onset;
    QVERIFY2(onset <= audio.sampleRate() * 5 / 1000, qPrintable(QStringLiteral("onset at %1 samples").arg(onset)));
    double tail = 0;
    for (int i = samples.size() - audio.sampleRate() / 100; i < samples.size(); ++i)
        tail = std::max(tail, double(std::abs(samples[i])));
    QVERIFY2(tail < peak / 100, qPrintable(QStringLiteral("last 10 ms reach %1").arg(tail / peak)));

    // A range of more than an octave either side, so an octave error would be seen.
    const PitchEstimator estimator(audio.sampleRate(), expectedHz / 2.1, std::min(expectedHz * 2.1, 20000.0));
    const int start = int(0.3 * audio.sampleRate());
    const double measured = estimator.frequency(
        fundamentalOnly(samples, expectedHz, audio.sampleRate(), std::min(samples.size(), 2 * start + 8192)), start);
    const double cents = measured > 0 ? centsBetween(measured, expectedHz) : 1e9;
    QVERIFY2(std::abs(cents) <= 3.0,
             qPrintable(QStringLiteral("%1 Hz, expected %2 Hz (%3 cents)").arg(measured).arg(expectedHz).arg(cents)));
}

// The build compares the generator's output with what is there and writes only what differs,
// so an unchanged generator leaves every file (and its time stamp) alone. That works only if
// the same input gives the same bytes, whatever the number of threads.
void TestSoundFiles::generatorRepeatsItsBytesAndRewritesOnlyWhatDiffers()
{
    const QStringList names = {QStringLiteral("guitar_440_E2.mp3"), QStringLiteral("piano_440_C4.mp3"),
                               QStringLiteral("violine_415_A4.mp3"), QStringLiteral("tick.wav")};
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QStringList arguments = {QStringLiteral("--output"), folder.path(), QStringLiteral("--jobs"),
                                   QStringLiteral("1"), QStringLiteral("--only"),
                                   QStringLiteral("^(guitar_440_E2|piano_440_C4|violine_415_A4)\\.mp3$|^tick\\.wav$")};
    const auto runGenerator = [&] {
        QProcess generator;
        generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        generator.start(TestSupport::buildPath(QStringLiteral(SOUND_GENERATOR_PATH)), arguments);
        return generator.waitForFinished(120000) && generator.exitStatus() == QProcess::NormalExit
               && generator.exitCode() == 0;
    };

    QVERIFY(runGenerator());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), names.size());
    const QDateTime longAgo(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        // The build made these with all threads at once; one thread gives the same bytes.
        QCOMPARE(fileBytes(path), fileBytes(kResources + name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    QFile damaged(folder.filePath(names.first()));
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    QVERIFY(damaged.resize(100));
    QVERIFY(damaged.setFileTime(longAgo, QFileDevice::FileModificationTime));
    damaged.close();

    QVERIFY(runGenerator());
    QCOMPARE(fileBytes(folder.filePath(names.first())), fileBytes(kResources + names.first()));
    QVERIFY(QFileInfo(folder.filePath(names.first())).lastModified() > longAgo);
    for (const QString& name : names.mid(1))
        QCOMPARE(QFileInfo(folder.filePath(name)).lastModified(), longAgo);
}

STRUMBRELLA_TEST_MAIN(TestSoundFiles)
#include "tst_SoundFiles.moc"
