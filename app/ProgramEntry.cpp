#include "ProgramEntry.h"

#include "Application.h"
#include "MainPage.h"
#include "StyleSheet.h"

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMWidgets/application/App.h>

#include <QDir>
#include <QFileInfo>

namespace {

const QString ResourcesFolder = QStringLiteral("Resources");
const QString InstalledDataFolder = QStringLiteral("../share/strumbrella");
constexpr int SlideCount = 8;
constexpr int ReminderPeriod = 5;
constexpr int TellAndJoinReminders = 2 | 4;

}  // namespace

QStringList helpSlidePaths(const QString& resourcesPath, const QString& language)
{
    const QStringList languagesWithSlides = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ru")};
    const QString slideLanguage = languagesWithSlides.contains(language) ? language : QStringLiteral("en");
    QStringList paths;
    for (int slide = 0; slide < SlideCount; ++slide)
        paths << resourcesPath + QStringLiteral("SBSlide%1_%2.jpg").arg(slide).arg(slideLanguage);
    return paths;
}

void moveToResourcesFolder(const QString& executablePath)
{
    if (QFileInfo(ResourcesFolder).isDir())
        return;
    const QDir programFolder = QFileInfo(executablePath).absoluteDir();
    // Beside the program in a build, in the shared data folder once installed (bin/../share/).
    for (const QString& candidate : {programFolder.absolutePath(), programFolder.absoluteFilePath(InstalledDataFolder)}) {
        if (QDir(candidate).exists(ResourcesFolder)) {
            QDir::setCurrent(candidate);
            return;
        }
    }
}

void prepareApplication()
{
    // Mirrors and test runs ask another update service; the program contacts no other host.
    const QString updateHost = qEnvironmentVariable("STRUMBRELLA_UPDATE_HOST");
    if (!updateHost.isEmpty())
        Application::setUpdateHosts(updateHost, updateHost);

    QCoreApplication::setApplicationVersion(QStringLiteral("1.3"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zarvell.example"));
    QMWidgets::App* app = QMWidgets::App::instance();
    app->setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/"));
    app->initWebLinks();
}

void presentMainWindow(MainPage* window)
{
    QMWidgets::App* app = QMWidgets::App::instance();
    QObject::connect(app, SIGNAL(dockClicked()), window, SLOT(showNormal()));
    app->setHelpSlides(helpSlidePaths(app->resourcesPath(), app->language()));
    window->setWindowTitle(QCoreApplication::applicationName());
    app->setMainWidget(window);
    applyStyleSheet();
    window->show();
    // The sound stream is made now, paused, on the sound output's own thread, so the first chord only
    // resumes it rather than wait for the server to make it.
    QMMultiMedia::AudioEngine::instance()->prepareOutput();
    app->startAutoReminder(ReminderPeriod, TellAndJoinReminders);
}
