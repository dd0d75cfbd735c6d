#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A private X server (Xvfb) for the programs a test starts, and on request a window manager
// (openbox) that frames their windows; xdotool gives the windows real pointer and key events. The
// server picks a free display number itself, so tests running side by side never share one. Both
// are ended by their process ids, within a bounded time, at the latest when the object dies.
class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // A server with one screen of the given size; false when it did not come up.
    bool start(const QSize& screen = QSize(1024, 768));
    // Openbox on the server; true once it manages windows.
    bool startWindowManager();
    void stop();

    // ":N"; empty before start.
    QString name() const { return m_name; }
    // The base environment with DISPLAY naming this server and Qt drawing on X.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The first visible window that `xdotool search` finds with the criteria (such as "--name",
    // "^Title$"), waiting until one shows; empty when none showed.
    QString findWindow(const QStringList& criteria) const;
    // Runs xdotool with the arguments on this display; true when it succeeds.
    bool xdotool(const QStringList& arguments) const;
    // Moves the pointer to the point of the window and clicks the left button there.
    bool click(const QString& window, const QPoint& point) const;
    // The window's frame on the screen as the window manager reports it (EWMH frame extents around
    // the window's inside); invalid before the window manager framed it.
    QRect frameGeometry(const QString& window) const;
    // The screen less what panels take (the window manager's work area); invalid without one.
    QRect availableGeometry() const;

private:
    // What a tool run on this display printed, or nothing when it failed or took too long.
    QByteArray output(const QString& program, const QStringList& arguments, int timeout = ToolTimeout) const;

    static constexpr int ToolTimeout = 10000;

    QProcess m_server;
    QProcess m_windowManager;
    QString m_name;
};

}  // namespace TestSupport
