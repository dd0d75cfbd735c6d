// The gallery: opens any library window that the program itself never shows, inside the
// application object with the program's style sheet and pictures, or renders it to a PNG.
//
//   gallery --list                       every window and the argument lists it is shown with
//   gallery NAME [ARGS...]               opens the window
//   gallery NAME [ARGS...] --shot FILE   renders it offscreen after its first paint and exits
//   gallery --shot-all FOLDER            renders every listed form into FOLDER
//   --shard I/N                          with --shot-all: only the forms whose place in the list
//                                        leaves I when divided by N, so N processes share the work
//   --screen WxH                         lays the windows out for a desktop of that size

#include "GalleryEntry.h"
#include "ShotTaker.h"

#include "StyleSheet.h"

#include <QMWidgets/application/App.h>

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

constexpr int ShotTimeoutMilliseconds = 15000;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Listing and rendering need no screen, so they also work without a display.
bool needsNoScreen(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--shot" || argument == "--shot-all" || argument == "--list")
            return true;
    }
    return false;
}

// Samples, slides and other files lie in Resources/ beside the program's build output.
void moveToResources()
{
    if (!QFileInfo(QStringLiteral("Resources")).isDir())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
}

QString invocation(const Gallery::Entry& entry, const QStringList& arguments)
{
    return (QStringList{entry.name} + arguments).join(QLatin1Char(' '));
}

QString shotFileName(const Gallery::Entry& entry, const QStringList& arguments)
{
    QString name = (QStringList{entry.name} + arguments).join(QLatin1Char('_'));
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("-"));
    return name + QStringLiteral(".png");
}

int listEntries()
{
    for (const Gallery::Entry& entry : Gallery::entries()) {
        for (const QStringList& example : entry.examples)
            out() << invocation(entry, example) << '\n';
    }
    return 0;
}

int usage()
{
    err() << "usage: gallery --list | --shot-all FOLDER [--shard I/N] | NAME [ARGS...] [--shot FILE.png] [--screen WxH]\n";
    for (const Gallery::Entry& entry : Gallery::entries())
        err() << "  " << entry.usage << '\n';
    return 2;
}

bool renderToFile(const Gallery::Entry& entry, const QStringList& arguments, const QString& filePath)
{
    std::unique_ptr<QWidget> window(entry.create(arguments));
    if (!window)
        return false;
    QEventLoop loop;
    Gallery::ShotTaker taker(window.get(), filePath, nullptr);
    bool saved = false;
    QObject::connect(&taker, &Gallery::ShotTaker::taken, &loop, [&](bool ok) {
        saved = ok;
        loop.quit();
    });
    QTimer::singleShot(ShotTimeoutMilliseconds, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    if (!saved)
        err() << "no picture of " << invocation(entry, arguments) << '\n';
    return saved;
}

// The part of the list one process renders: index I of N parts; all of it when absent.
struct Shard {
    int index = 0;
    int count = 1;
};

bool parseShard(const QString& text, Shard& shard)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char('/'));
    bool indexOk = false;
    bool countOk = false;
    shard.index = parts.value(0).toInt(&indexOk);
    shard.count = parts.value(1).toInt(&countOk);
    return parts.size() == 2 && indexOk && countOk && shard.count > 0 && shard.index >= 0
           && shard.index < shard.count;
}

int renderAll(const QString& folder, const Shard& shard)
{
    QDir().mkpath(folder);
    int failures = 0;
    int place = -1;
    for (const Gallery::Entry& entry : Gallery::entries()) {
        for (const QStringList& example : entry.examples) {
            if (++place % shard.count != shard.index)
                continue;
            const QString path = QDir(folder).filePath(shotFileName(entry, example));
            if (renderToFile(entry, example, path))
                out() << invocation(entry, example) << '\t' << path << '\n';
            else
                ++failures;
            out().flush();
        }
    }
    return failures == 0 ? 0 : 1;
}

int open(const Gallery::Entry& entry, const QStringList& arguments, const QString& shotPath)
{
    if (!shotPath.isEmpty())
        return renderToFile(entry, arguments, shotPath) ? 0 : 1;
    QPointer<QWidget> window = entry.create(arguments);
    if (!window)
        return 1;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return QApplication::exec();
}

// Takes "--option value" out of the arguments; empty when absent.
QString takeOption(QStringList& arguments, const QString& option)
{
    const int at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size())
        return {};
    const QString value = arguments.at(at + 1);
    arguments.erase(arguments.begin() + at, arguments.begin() + at + 2);
    return value;
}

void applyScreenOption(const QString& screen)
{
    const QStringList sides = screen.split(QLatin1Char('x'));
    if (sides.size() == 2)
        QMWidgets::App::setScreenSizeOverride(QSize(sides.at(0).toInt(), sides.at(1).toInt()));
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// In the sanitized build the gallery ignores the same third-party leaks as the tests (Qt's
// offscreen platform never frees its screen), so a clean run ends with 0 when started by hand.
// Like the tests it leaves thread-local blocks of libraries loaded at run time to the leak check's
// own search, which the runtime's interception can throw off (see tests/CMakeLists.txt).
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0:intercept_tls_get_addr=0:suppressions=" STRUMBRELLA_LSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char** argv)
{
    if (needsNoScreen(argc, argv) && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QMWidgets::App app(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella Gallery"));
    moveToResources();
    app.setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/"));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    applyScreenOption(takeOption(arguments, QStringLiteral("--screen")));
    applyStyleSheet();

    if (arguments.value(0) == QLatin1String("--list"))
        return listEntries();
    const QString allFolder = takeOption(arguments, QStringLiteral("--shot-all"));
    Shard shard;
    if (!parseShard(takeOption(arguments, QStringLiteral("--shard")), shard))
        return usage();
    if (!allFolder.isEmpty())
        return renderAll(allFolder, shard);
    const QString shotPath = takeOption(arguments, QStringLiteral("--shot"));
    const Gallery::Entry* entry = Gallery::findEntry(arguments.value(0));
    if (!entry)
        return usage();
    return open(*entry, arguments.mid(1), shotPath);
}
