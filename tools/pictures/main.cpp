// Renders every picture of the program: the compiled-in ones into one folder together with the
// .qrc that lists them, the introduction slides into the Resources/ folder. Several threads;
// each file is written only when its bytes differ from what is there.

#include "PictureCatalogue.h"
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
    const QCommandLineOption slidesOption(QStringLiteral("slides"), QStringLiteral("Folder for the slides."),
                                          QStringLiteral("folder"));
    const QCommandLineOption iconsOption(QStringLiteral("icons"), QStringLiteral("Folder for the desktop icons."),
                                         QStringLiteral("folder"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Threads (default: all cores)."),
                                        QStringLiteral("count"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Make only the files whose names match this expression."),
                                        QStringLiteral("pattern"));
    const QCommandLineOption setOption(QStringLiteral("set"),
                                       QStringLiteral("Resource set to make: program (default) or tuners."),
                                       QStringLiteral("name"), QStringLiteral("program"));
    parser.addOptions({outputOption, qrcOption, slidesOption, iconsOption, jobsOption, onlyOption, setOption});
    parser.process(application);

    const QVector<PictureJob> allJobs = PictureCatalogue::pictureSet(parser.value(setOption));
    // A set needs the folders of the places it writes to.
    const auto writesTo = [&allJobs](PictureJob::Destination destination) {
        return std::any_of(allJobs.cbegin(), allJobs.cend(),
                           [destination](const PictureJob& job) { return job.destination == destination; });
    };
    if (allJobs.isEmpty() || !parser.isSet(outputOption)
        || (writesTo(PictureJob::Destination::ResourcesFolder) && !parser.isSet(slidesOption))
        || (writesTo(PictureJob::Destination::DesktopIcons) && !parser.isSet(iconsOption))) {
        printLine(QStringLiteral("picture generator: --output and a known --set are required, and for the program "
                                 "--slides and --icons"));
        return 2;
    }
    const QMap<PictureJob::Destination, QDir> folders = {
        {PictureJob::Destination::Compiled, QDir(parser.value(outputOption))},
        {PictureJob::Destination::ResourcesFolder, QDir(parser.value(slidesOption))},
        {PictureJob::Destination::DesktopIcons, QDir(parser.value(iconsOption))},
    };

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
