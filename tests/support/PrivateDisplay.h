#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace TestSupport {

// An X server of the test's own (Xvfb) for programs the test starts: they show their windows
// there, where xdotool gives them real pointer and key events. The server ends with the object.
class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // False when the server does not come up.
    bool start();
    // ":N" once started.
    QString name() const { return m_name; }
    // The base environment with this display and Qt drawing on X.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    // The first visible window that `xdotool search` finds with the criteria, waited for up to a
    // minute; empty when none shows.
    QString findWindow(const QStringList& criteria) const;
    // Runs xdotool with the arguments on this display; true when it succeeds.
    bool xdotool(const QStringList& arguments) const;
    bool click(const QString& window, const QPoint& point) const;

private:
    QProcess m_server;
    QString m_name;
};

}  // namespace TestSupport
