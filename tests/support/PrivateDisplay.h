#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>

namespace TestSupport {

// A private X server for the programs a test starts, and on request a window manager (openbox)
// that frames their windows. The server picks a free display number itself, so tests running side
// by side never share one. Both are ended by their process ids, within a bounded time, at the
// latest when the object dies.
class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // A server with one screen of the given size; false when it did not come up.
    bool start(const QSize& screen);
    // Openbox on the server; true once it manages windows.
    bool startWindowManager();
    void stop();

    // ":N"; empty before start.
    QString name() const { return display; }
    // The system environment with DISPLAY naming this server.
    QProcessEnvironment environment() const;

    // The id of the first visible window whose title matches the regular expression, waiting
    // until one shows; empty when none showed.
    QString findWindow(const QString& title) const;
    // The window's frame on the screen as the window manager reports it (EWMH frame extents around
    // the window's inside); invalid before the window manager framed it.
    QRect frameGeometry(const QString& window) const;
    // The screen less what panels take (the window manager's work area); invalid without one.
    QRect availableGeometry() const;

private:
    QByteArray output(const QString& program, const QStringList& arguments, int timeout = ToolTimeout) const;

    static constexpr int ToolTimeout = 10000;

    QProcess server;
    QProcess windowManager;
    QString display;
};

}  // namespace TestSupport
