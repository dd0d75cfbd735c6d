#include "PrivateDisplay.h"

namespace TestSupport {

namespace {

constexpr int ServerStartMilliseconds = 10000;
constexpr int ServerEndMilliseconds = 5000;
constexpr int WindowSearchMilliseconds = 60000;
constexpr int XdotoolMilliseconds = 10000;

}  // namespace

PrivateDisplay::~PrivateDisplay()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(ServerEndMilliseconds)) {
        m_server.kill();
        m_server.waitForFinished(ServerEndMilliseconds);
    }
}

// The server picks a free display number and writes it to the pipe once it takes connections.
bool PrivateDisplay::start()
{
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted())
        return false;
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(ServerStartMilliseconds))
        number += m_server.readAllStandardOutput();
    number = number.trimmed();
    m_name = number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
    return !m_name.isEmpty();
}

QProcessEnvironment PrivateDisplay::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_name);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return base;
}

QString PrivateDisplay::findWindow(const QStringList& criteria) const
{
    QProcess search;
    search.setProcessEnvironment(environment());
    search.start(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible")} + criteria);
    if (!search.waitForFinished(WindowSearchMilliseconds) || search.exitCode() != 0)
        return {};
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
}

bool PrivateDisplay::xdotool(const QStringList& arguments) const
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment());
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(XdotoolMilliseconds) && xdotool.exitCode() == 0;
}

bool PrivateDisplay::click(const QString& window, const QPoint& point) const
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
                    QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

}  // namespace TestSupport
