// Renders every picture of the program: the compiled-in ones into one folder together with the
// .qrc that lists them, and the desktop icons into their own folder (the introduction slides have
// a generator of their own). Several threads; each file is written only when its bytes differ
// from what is there.

#include "FinderPictureCatalogue.h"
#include "ImageToolPictures.h"
#include "MetronomePictures.h"
#include "PictureCatalogue.h"
#include "TunerPictures.h"
#include "common/GeneratorRun.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

using GeneratorRun::printLine;

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QByteArray qrcText(const QVector<PictureJob>& jobs)
{
    QString text = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    for (const PictureJob& job : jobs) {
        if (job.destination != PictureJob::Destination::Compiled)
            continue;
        for (const QString& alias : job.aliases)
            text += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(escaped(alias), escaped(job.fileName));
    }
    text += QStringLiteral("</qresource>\n</RCC>\n");
    return text.toUtf8();
}

using PictureSet = QVector<PictureJob> (*)();

// The program's pictures, and those of each library window group the program never shows
// (compiled into the users of that group only).
const QMap<QString, PictureSet>& pictureSets()
{
    static const QMap<QString, PictureSet> sets = {
        {QStringLiteral("program"), &PictureCatalogue::allPictures},
        {QStringLiteral("finders"), &FinderPictureCatalogue::jobs},
        {QStringLiteral("image-tools"), &ImageToolPictures::jobs},
        {QStringLiteral("metronome"), &MetronomePictures::jobs},
        {QStringLiteral("tuners"), &TunerPictures::jobs},
    };
    return sets;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the program's pictures."));
    parser.addHelpOption();
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("Folder for compiled-in pictures."),
                                          QStringLiteral("folder"));
    const QCommandLineOption qrcOption(QStringLiteral("qrc"), QStringLiteral("Resource list to write."),
                                       QStringLiteral("file"));
    const QCommandLineOption iconsOption(QStringLiteral("icons"), QStringLiteral("Folder for the desktop icons."),
                                         QStringLiteral("folder"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Threads (default: all cores)."),
                                        QStringLiteral("count"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Make only the files whose names match this expression."),
                                        QStringLiteral("pattern"));
    const QCommandLineOption setOption(QStringLiteral("set"),
                                       QStringLiteral("Which pictures: %1.").arg(pictureSets().keys().join(", ")),
                                       QStringLiteral("name"), QStringLiteral("program"));
    parser.addOptions({outputOption, qrcOption, iconsOption, jobsOption, onlyOption, setOption});
    parser.process(application);

    const QString set = parser.value(setOption);
    if (!parser.isSet(outputOption) || !pictureSets().contains(set)) {
        printLine(QStringLiteral("picture generator: --output and a known --set are required"));
        return 2;
    }
    // Pictures go where their kind belongs; a set may leave out the folders it has no pictures for.
    QMap<PictureJob::Destination, QDir> folders = {{PictureJob::Destination::Compiled, QDir(parser.value(outputOption))}};
    if (parser.isSet(iconsOption))
        folders.insert(PictureJob::Destination::DesktopIcons, QDir(parser.value(iconsOption)));

    const QVector<PictureJob> allJobs = pictureSets().value(set)();
    for (const PictureJob& job : allJobs) {
        if (!folders.contains(job.destination)) {
            printLine(QStringLiteral("picture generator: no folder given for %1").arg(job.fileName));
            return 2;
        }
    }
    QVector<PictureJob> jobs = allJobs;
    if (parser.isSet(onlyOption)) {
        const QRegularExpression pattern(parser.value(onlyOption));
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const PictureJob& job) { return !pattern.match(job.fileName).hasMatch(); }),
                   jobs.end());
    }

    const int threadCount = GeneratorRun::threadCount(parser.value(jobsOption));
    QElapsedTimer clock;
    clock.start();
    const QVector<int> failed = GeneratorRun::runAll(jobs.size(), threadCount, [&](int i) {
        const PictureJob& job = jobs.at(i);
        const QDir folder = folders.value(job.destination);
        const QByteArray bytes = job.render();
        return !bytes.isEmpty() && GeneratorRun::writeIfChanged(folder.filePath(job.fileName), bytes);
    });
    if (!failed.isEmpty()) {
        QStringList names;
        for (int i : failed)
            names << jobs.at(i).fileName;
        printLine(QStringLiteral("picture generator: could not make %1").arg(names.join(QStringLiteral(", "))));
        return 1;
    }
    printLine(QStringLiteral("picture generator: %1 pictures in %2 s with %3 threads")
                  .arg(jobs.size())
                  .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                  .arg(threadCount));

    if (parser.isSet(qrcOption)) {
        // Always renewed, even when unchanged, so the resource compiler runs after every render.
        QSaveFile qrc(parser.value(qrcOption));
        if (!qrc.open(QIODevice::WriteOnly) || qrc.write(qrcText(allJobs)) < 0 || !qrc.commit()) {
            printLine(QStringLiteral("picture generator: cannot write %1").arg(parser.value(qrcOption)));
            return 1;
        }
    }
    return 0;
}
