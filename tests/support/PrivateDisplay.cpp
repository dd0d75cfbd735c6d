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
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!server.waitForStarted(StartTimeout))
        return false;
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(StartTimeout))
        number += server.readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return false;
    display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool PrivateDisplay::startWindowManager()
{
    windowManager.setProcessEnvironment(environment());
    // Openbox runs its start-up command once it manages the screen.
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                                    QStringLiteral("echo ") + QString::fromLatin1(ManagerReady)});
    if (!windowManager.waitForStarted(StartTimeout))
        return false;
    QByteArray said;
    while (!said.contains(ManagerReady) && windowManager.waitForReadyRead(StartTimeout))
        said += windowManager.readAllStandardOutput();
    return said.contains(ManagerReady);
}

void PrivateDisplay::stop()
{
    // The window manager first: it would lose its server otherwise.
    end(windowManager);
    end(server);
}

QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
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

QString PrivateDisplay::findWindow(const QString& title) const
{
    const QByteArray found = output(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--sync"),
                                     QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title},
                                    WindowTimeout);
    return QString::fromLatin1(found).section(QLatin1Char('\n'), 0, 0).trimmed();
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
