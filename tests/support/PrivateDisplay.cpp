#include "PrivateDisplay.h"

#include <QMargins>
#include <QRegularExpression>
#include <QVector>

namespace TestSupport {

namespace {

constexpr int StartTimeout = 20000;
// A sanitized program, started under a tracer on a busy machine, may take that long to show.
constexpr int WindowTimeout = 60000;
constexpr int EndTimeout = 5000;
const QByteArray ManagerReady = "window-manager-ready";

void end(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(EndTimeout)) {
        process.kill();
        process.waitForFinished(EndTimeout);
    }
}

// The whole numbers on the line of a tool's answer after `label`, e.g. "Frame extents: 1, 1, 20, 5".
QVector<int> numbersAfter(const QByteArray& text, const QString& label)
{
    const QString line = QString::fromLatin1(text).section(label, 1).section(QLatin1Char('\n'), 0, 0);
    QVector<int> numbers;
    QRegularExpressionMatchIterator match = QRegularExpression(QStringLiteral("-?\\d+")).globalMatch(line);
    while (match.hasNext())
        numbers << match.next().captured().toInt();
    return numbers;
}

}  // namespace

PrivateDisplay::~PrivateDisplay()
{
    stop();
}

bool PrivateDisplay::start(const QSize& screen)
{
    // The server writes its display number to standard output once it accepts clients.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(StartTimeout))
        return false;
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(StartTimeout))
        number += m_server.readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return false;
    m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool PrivateDisplay::startWindowManager()
{
    m_windowManager.setProcessEnvironment(environment());
    // Openbox runs its start-up command once it manages the screen.
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                                      QStringLiteral("echo ") + QString::fromLatin1(ManagerReady)});
    if (!m_windowManager.waitForStarted(StartTimeout))
        return false;
    QByteArray said;
    while (!said.contains(ManagerReady) && m_windowManager.waitForReadyRead(StartTimeout))
        said += m_windowManager.readAllStandardOutput();
    return said.contains(ManagerReady);
}

void PrivateDisplay::stop()
{
    // The window manager first: it would lose its server otherwise.
    end(m_windowManager);
    end(m_server);
}

QProcessEnvironment PrivateDisplay::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_name);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return base;
}

QByteArray PrivateDisplay::output(const QString& program, const QStringList& arguments, int timeout) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(timeout)) {
        end(tool);
        return {};
    }
    return tool.exitCode() == 0 ? tool.readAllStandardOutput() : QByteArray();
}

QString PrivateDisplay::findWindow(const QStringList& criteria) const
{
    const QByteArray found = output(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible")} + criteria,
        WindowTimeout);
    return QString::fromLatin1(found).section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool PrivateDisplay::xdotool(const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(ToolTimeout)) {
        end(tool);
        return false;
    }
    return tool.exitCode() == 0;
}

bool PrivateDisplay::click(const QString& window, const QPoint& point) const
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
                    QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

QRect PrivateDisplay::frameGeometry(const QString& window) const
{
    // One answer holds the window's inside on the screen and the frame's extents around it.
    const QByteArray info = output(QStringLiteral("xwininfo"),
                                   {QStringLiteral("-stats"), QStringLiteral("-wm"), QStringLiteral("-id"), window});
    const QVector<int> x = numbersAfter(info, QStringLiteral("Absolute upper-left X:"));
    const QVector<int> y = numbersAfter(info, QStringLiteral("Absolute upper-left Y:"));
    const QVector<int> width = numbersAfter(info, QStringLiteral("Width:"));
    const QVector<int> height = numbersAfter(info, QStringLiteral("Height:"));
    const QVector<int> extents = numbersAfter(info, QStringLiteral("Frame extents:"));
    if (x.isEmpty() || y.isEmpty() || width.isEmpty() || height.isEmpty() || extents.size() != 4)
        return {};
    // The extents come as left, right, top, bottom.
    const QMargins frame(extents[0], extents[2], extents[1], extents[3]);
    return QRect(x[0], y[0], width[0], height[0]).marginsAdded(frame);
}

QRect PrivateDisplay::availableGeometry() const
{
    // One x, y, width, height for each of the window manager's desktops; the first is the one shown.
    const QVector<int> area =
        numbersAfter(output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}),
                     QStringLiteral(" = "));
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

}  // namespace TestSupport
