// Runs the picture generator on a sample of its pictures (every kind: fretted and piano
// photographs, keyboard pictures, interface pictures, the animation) and the slide generator on
// all slides, and checks that their output is reproducible and that a second run leaves
// unchanged files alone.
#include <TestMain.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Goes to the picture generator's --only option. Whatever it selects must, together with the
// slides and list.qrc, come to more than 50 files, so a shorter sample can fail
// sameBytesWhateverTheThreads: 24 slides leave at least 27 files to the picture generator.
const QString kSample = QStringLiteral("piano_0|a_X0|b_00|guitar_X0|banjo_0|bass2_1|loading|Play|GuitarItem");

// ok is true when both generators exited normally with code 0; output holds their text for the
// failure message.
struct Run
{
    bool ok = false;
    QString output;
};

// Writes everything below folder, so that two runs can be compared by folder. The thread count
// reaches the picture generator alone.
Run generate(const QString& folder, int threads)
{
    QProcess generator;
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(TestSupport::buildPath(QStringLiteral(PICTURE_GENERATOR)),
                    {QStringLiteral("--output"), folder + QStringLiteral("/compiled"), QStringLiteral("--icons"),
                     folder + QStringLiteral("/icons"),
                     QStringLiteral("--qrc"), folder + QStringLiteral("/list.qrc"),
                     QStringLiteral("--jobs"), QString::number(threads), QStringLiteral("--only"), kSample});
    Run run;
    // waitForFinished() is also false when the program never started or needs more than two
    // minutes. The exit status is asked before the exit code, which means nothing after a crash.
    run.ok = generator.waitForFinished(120000) && generator.exitStatus() == QProcess::NormalExit &&
             generator.exitCode() == 0;
    run.output = QString::fromLocal8Bit(generator.readAll());
    if (!run.ok)
        return run;

    QProcess slides;
    slides.setProcessChannelMode(QProcess::MergedChannels);
    slides.start(TestSupport::buildPath(QStringLiteral(SLIDE_GENERATOR)), {QStringLiteral("--slides"), folder + QStringLiteral("/slides")});
    run.ok = slides.waitForFinished(120000) && slides.exitStatus() == QProcess::NormalExit && slides.exitCode() == 0;
    run.output += QString::fromLocal8Bit(slides.readAll());
    return run;
}

// Relative path -> bytes of every file below the folder.
QMap<QString, QByteArray> contents(const QString& folder)
{
    // Relative keys let runs in different folders be compared, and the map sorts them, so the
    // order in which the directory is read has no effect.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

// The keys are absolute paths, so two results are comparable only for the same folder.
QMap<QString, QDateTime> modificationTimes(const QString& folder)
{
    QMap<QString, QDateTime> times;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        times.insert(info.absoluteFilePath(), info.lastModified());
    }
    return times;
}

}  // namespace

class TestPictureGenerator : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesWhateverTheThreads();
    void secondRunRewritesNothing();
};

void TestPictureGenerator::sameBytesWhateverTheThreads()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const Run one = generate(first.path(), 1);
    QVERIFY2(one.ok, qPrintable(one.output));
    const Run four = generate(second.path(), 4);
    QVERIFY2(four.ok, qPrintable(four.output));
    const auto a = contents(first.path());
    const auto b = contents(second.path());
    QVERIFY(a.size() > 50);
    // Eight slides in each of three languages.
    QCOMPARE(QStringList(a.keys()).filter(QStringLiteral("slides/SBSlide")).size(), 24);
    // Must come before the loop: b.value() returns empty bytes for a missing key, which would pass
    // for an empty file.
    QCOMPARE(a.keys(), b.keys());
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        QVERIFY2(it.value() == b.value(it.key()), qPrintable(it.key()));
}

void TestPictureGenerator::secondRunRewritesNothing()
{
    QTemporaryDir folder;
    QVERIFY(generate(folder.path(), 2).ok);
    const auto before = modificationTimes(folder.path() + QStringLiteral("/compiled"));
    const auto slidesBefore = modificationTimes(folder.path() + QStringLiteral("/slides"));
    // More than a full second, so a rewrite shows even where file times are kept in whole seconds.
    QTest::qWait(1100);  // file times of a rewrite would differ by at least this
    QVERIFY(generate(folder.path(), 2).ok);
    // A changed time, an added file or a vanished one makes the maps unequal.
    QCOMPARE(modificationTimes(folder.path() + QStringLiteral("/compiled")), before);
    QCOMPARE(modificationTimes(folder.path() + QStringLiteral("/slides")), slidesBefore);
}

STRUMBRELLA_TEST_MAIN(TestPictureGenerator)
#include "tst_PictureGenerator.moc"
