#include "TestEnvironment.h"

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/DeviceOutput.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace TestSupport {

namespace {
std::unique_ptr<QTemporaryDir>& homeDirectory()
{
    static std::unique_ptr<QTemporaryDir> directory;
    return directory;
}

void makeFolder(const QString& path, const char* variable)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}
}  // namespace

void prepareEnvironment()
{
    auto& home = homeDirectory();
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/strumbrella-test-XXXXXX"));
    const QString root = home->path();
    qputenv("HOME", QFile::encodeName(root));
    makeFolder(root + QStringLiteral("/.config"), "XDG_CONFIG_HOME");
    makeFolder(root + QStringLiteral("/.local/share"), "XDG_DATA_HOME");
    makeFolder(root + QStringLiteral("/.cache"), "XDG_CACHE_HOME");
    makeFolder(root + QStringLiteral("/runtime"), "XDG_RUNTIME_DIR");
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The program gets its sound stream ready as it starts: neither it nor a test reaches the user's
    // sound server, found through the runtime folder or named by these.
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_RUNTIME_PATH");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
}

void silenceSoundEngine()
{
    using QMMultiMedia::AudioEngine;
    AudioEngine::instance()->setOutput(
        std::make_unique<QMMultiMedia::DeviceOutput>(AudioEngine::sampleRate, QMMultiMedia::DeviceOutput::noDevice()));
}

QString temporaryHome()
{
    const auto& home = homeDirectory();
    return home ? home->path() : QString();
}

QString buildFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" STRUMBRELLA_BUILD_FROM_TESTS));
}

QString buildPath(const QString& pathInBuild)
{
    return QDir::cleanPath(buildFolder() + QLatin1Char('/') + pathInBuild);
}

}  // namespace TestSupport
