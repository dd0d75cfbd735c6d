/*
 * Builds a readable system name, choosing at compile time between a Windows version code turned
 * into text and the product name Qt reports elsewhere.
 */
#include <QMWidgets/application/OsName.h>

#include <QSysInfo>

namespace QMWidgets {

QString windowsOsName(int windowsVersionCode)
{
    QString name;
    switch (windowsVersionCode) {
    case WindowsVersion2000: name = QStringLiteral("2000"); break;
    case WindowsVersionXP: name = QStringLiteral("XP"); break;
    case WindowsVersion2003: name = QStringLiteral("2003"); break;
    case WindowsVersionVista: name = QStringLiteral("Vista"); break;
    case WindowsVersion7: name = QStringLiteral("7"); break;
    case WindowsVersion8: name = QStringLiteral("8"); break;
    case WindowsVersion8_1: name = QStringLiteral("8.1"); break;
    // An unlisted code is shown in decimal, so 0x0100 gives "Win (256)".
    default: name = QLatin1Char('(') + QString::number(windowsVersionCode) + QLatin1Char(')'); break;
    }
    return QStringLiteral("Win ") + name;
}

QString currentOsName()
{
#if defined(Q_OS_WIN)
    // Qt marks windowsVersion() as deprecated; the warning is silenced for this call alone.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return windowsOsName(static_cast<int>(QSysInfo::windowsVersion()));
    QT_WARNING_POP
#else
    const QString pretty = QSysInfo::prettyProductName();
    // The check ignores case, so "Debian GNU/Linux 12" stays as it is instead of naming Linux
    // twice.
    if (QSysInfo::kernelType() == QLatin1String("linux") && !pretty.contains(QLatin1String("linux"), Qt::CaseInsensitive))
        return QStringLiteral("Linux ") + pretty;
    return pretty;
#endif
}

}  // namespace QMWidgets
