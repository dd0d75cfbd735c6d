#pragma once

#include <LoopbackHttpServer.h>

#include <Application.h>

#include <QDate>
#include <QString>

// The update service on loopback: the program's primary host under "/p", the fallback under "/f".
namespace UpdateCheckFixture {

inline QString requestPath()
{
    return QStringLiteral("/apps/appscontrol/updaterequest.php?appname=strumbrella");
}
inline QString primaryPath() { return QStringLiteral("/p") + requestPath(); }
inline QString fallbackPath() { return QStringLiteral("/f") + requestPath(); }

inline void pointApplicationAt(const TestSupport::LoopbackHttpServer& server, int timeoutMs)
{
    Application::setUpdateHosts(server.baseUrl() + QStringLiteral("/p"), server.baseUrl() + QStringLiteral("/f"));
    Application::setUpdateRequestTimeout(timeoutMs);
}

inline TestSupport::HttpReply answer(const QByteArray& body, int status = 200)
{
    TestSupport::HttpReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// A well-formed answer whose newest release is the build date moved by the given days.
inline TestSupport::HttpReply releaseAnswer(int daysAfterBuild, const QByteArray& trailer = QByteArray())
{
    const QDate release = QMWidgets::App::instance()->buildDate().addDays(daysAfterBuild);
    return answer("Strumbrella!date!;;;1.4;;;" + release.toString(Qt::ISODate).toLatin1() + trailer);
}

inline QString lastCheckText()
{
    return QMWidgets::App::instance()->setting(QStringLiteral("LastUpdateCheck"), QString()).toString();
}

inline QString dayText(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace UpdateCheckFixture
