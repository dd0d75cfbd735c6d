// Renders the introduction slides into the Resources/ folder: the program's own window is
// built on the offscreen platform with its style sheet and compiled-in pictures, and each slide
// shows parts of it, so the slides show the layout the program has. Each file is written only
// when its bytes differ from what is there.

#include "ImageBytes.h"
#include "IntroSlides.h"
#include "SlideScenes.h"
#include "SlideTexts.h"
#include "StyleSheet.h"
#include "common/GeneratorRun.h"

#include <QMWidgets/application/App.h>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using GeneratorRun::printLine;

namespace {

// The window is built by the program's own code, which keeps settings and folders: give it a
// home of its own so a build never touches the developer's.
void useTemporaryHome(const QTemporaryDir& home)
{
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_RUNTIME_DIR", root);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) {
        printLine(QStringLiteral("slide generator: no temporary folder"));
        return 1;
    }
    useTemporaryHome(home);

    QMWidgets::App app(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the introduction slides."));
    parser.addHelpOption();
    const QCommandLineOption slidesOption(QStringLiteral("slides"), QStringLiteral("Folder for the slides."),
                                          QStringLiteral("folder"));
    parser.addOption(slidesOption);
    parser.process(app);
    if (!parser.isSet(slidesOption)) {
        printLine(QStringLiteral("slide generator: --slides is required"));
        return 2;
    }

    app.setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/"));
    applyStyleSheet();
    const SlideScenes scenes;

    const QDir folder(parser.value(slidesOption));
    int written = 0;
    for (const QString& language : SlideTexts::languages()) {
        for (int index = 0; index < SlideTexts::SlideCount; ++index) {
            const QString name = QStringLiteral("SBSlide%1_%2.jpg").arg(index).arg(language);
            const QByteArray bytes = ImageBytes::jpeg(IntroSlides::render(scenes, language, index), 90);
            if (bytes.isEmpty() || !GeneratorRun::writeIfChanged(folder.filePath(name), bytes)) {
                printLine(QStringLiteral("slide generator: could not make %1").arg(name));
                return 1;
            }
            ++written;
        }
    }
    printLine(QStringLiteral("slide generator: %1 slides").arg(written));
    return 0;
}
