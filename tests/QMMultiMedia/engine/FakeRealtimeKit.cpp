/*
 * Exports an object on a test's bus whose two slots record each call and put off its reply. note()
 * keeps the request for the test to read and its message for answer(), which gives all waiting
 * calls the same reply and empties the list. serve() has to come before answer(), which finds the
 * connection by its name.
 */
#include "FakeRealtimeKit.h"

#include <QDBusConnection>

FakeRealtimeKit::FakeRealtimeKit(qlonglong longestRunUs, int highestPriority, int lowestNiceLevel)
    : m_longestRunUs(longestRunUs)
    , m_highestPriority(highestPriority)
    , m_lowestNiceLevel(lowestNiceLevel)
{
}

FakeRealtimeKit::~FakeRealtimeKit()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakeRealtimeKit::serve(const QString& busAddress)
{
    // Set before connecting, so the destructor drops the connection even when a later step of
    // serve() fails.
    m_connectionName = QStringLiteral("fake RealtimeKit");
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
    return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.RealtimeKit1"))
           && bus.registerObject(QStringLiteral("/org/freedesktop/RealtimeKit1"), this,
                                 QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
}

void FakeRealtimeKit::answer(bool grant)
{
    QDBusConnection bus(m_connectionName);
    for (const QDBusMessage& request : qAsConst(m_unanswered)) {
        bus.send(grant ? request.createReply()
                       : request.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                                  QStringLiteral("Operation not permitted")));
    }
    m_unanswered.clear();
}

void FakeRealtimeKit::MakeThreadRealtime(qulonglong thread, uint priority)
{
    note(QStringLiteral("MakeThreadRealtime"), thread, int(priority));
}

void FakeRealtimeKit::MakeThreadHighPriority(qulonglong thread, int priority)
{
    note(QStringLiteral("MakeThreadHighPriority"), thread, priority);
}

void FakeRealtimeKit::note(const QString& method, qulonglong thread, int priority)
{
    m_requests.append(Request{method, thread, priority});
    // Without this, Qt would reply by itself as soon as the slot returns. message() is valid only
    // while the call is being handled, so it is copied here.
    setDelayedReply(true);
    m_unanswered.append(message());
}
