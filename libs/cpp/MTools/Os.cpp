#include <MTools/Os.h>

#include <MTools/AutostartEntry.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace {
Os* g_instance = nullptr;

MTools::AutostartEntry autostartEntry()
{
    return MTools::AutostartEntry(MTools::AutostartEntry::systemFolder(), QCoreApplication::applicationName());
}
}  // namespace

Os::Os()
    : QObject(nullptr)
{
}

Os::~Os()
{
    if (g_instance == this)
        g_instance = nullptr;
}

Os* Os::instance()
{
    if (!g_instance)
        g_instance = new Os;
    return g_instance;
}

bool Os::handleNativeMessage(const NativeMessage* message)
{
    if (!g_instance || !message)
        return false;
    if (message->message == EndSessionMessage)
        emit g_instance->atUserLogout();
    else if (message->message == PowerBroadcastMessage)
        g_instance->handlePowerEvent(message->wParam);
    return false;
}

void Os::handlePowerEvent(quintptr event)
{
    if (event == PowerSuspend && !m_isInStandBy) {
        m_isInStandBy = true;
        emit atSwitchToStandBy();
    } else if (event == PowerResumeAutomatic && m_isInStandBy) {
        m_isInStandBy = false;
        emit atWakeUpFromStandBy();
    }
}

bool Os::showInExplorer(const QString& filePath)
{
    // No file manager here takes a file to select, so the folder that holds it is opened.
    // fromLocalFile keeps '#', '%' and '?' in folder names as part of the path.
    const QString folder = QFileInfo(filePath).absoluteDir().absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

double Os::scaleFactor()
{
    return 1.0;
}

QString Os::libraryFileName(const QString& baseName)
{
    return baseName + QStringLiteral(".dll");
}

void Os::setSplashScreenType(QWidget* widget)
{
    if (widget)
        widget->setWindowFlags(widget->windowFlags() | Qt::SplashScreen);
}

bool Os::isAutostart()
{
    return !autostartEntry().command().isEmpty();
}

void Os::setAutostart(bool on)
{
    // Like any settings store that refuses a write, a folder we may not write to leaves
    // the entry as it was; isAutostart reports what is there.
    // The absolute path of the running program: a relative start path would not resolve
    // from the session's working folder at log-in.
    const QString program = on ? QCoreApplication::applicationFilePath() : QString();
    if (program.isEmpty())
        autostartEntry().remove();
    else
        autostartEntry().write(program);
}
