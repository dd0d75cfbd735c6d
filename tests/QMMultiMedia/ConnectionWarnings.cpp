/*
 * Puts a handler in front of the current Qt one, copying messages that start with
 * "QObject::connect" into a static list and passing everything on.
 */
#include "ConnectionWarnings.h"

#include <QtGlobal>

namespace ConnectionWarnings {

namespace {

QtMessageHandler previousHandler = nullptr;

QStringList& messages()
{
    static QStringList list;
    return list;
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QObject::connect")))
        messages().append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

void watch()
{
    // Installing twice would make handler its own predecessor, and the next message would recurse
    // without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(handler);
}

QStringList collected()
{
    return messages();
}

}  // namespace ConnectionWarnings
