#include <QMMultiMedia/engine/RealtimeScheduling.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace QMMultiMedia {

namespace {

const QString realtimeKit = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString realtimeKitPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
// RealtimeKit's own limit on how long a real-time thread may run without blocking, when it does not say.
constexpr qint64 defaultLongestRunUs = 200000;

QDBusMessage askRealtimeKitFor(const QDBusConnection& bus, const QString& interface, const QString& method,
                               const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(realtimeKit, realtimeKitPath, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, RealtimeScheduling::busTimeoutMs);
}

bool granted(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

qint64 realtimeKitProperty(const QDBusConnection& bus, const QString& name, qint64 otherwise)
{
    const QDBusMessage reply = askRealtimeKitFor(bus, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                 QStringLiteral("Get"), {realtimeKit, name});
    if (!granted(reply) || reply.arguments().isEmpty())
        return otherwise;
    bool known = false;
    const qint64 value = reply.arguments().constFirst().value<QDBusVariant>().variant().toLongLong(&known);
    return known ? value : otherwise;
}

// RealtimeKit makes a thread real-time only in a process whose real-time threads are stopped when
// they run longer than it allows without blocking. The limit is only ever lowered.
void limitRealtimeRuns(qint64 longestUs)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= rlim_t(longestUs))
        return;
    limit.rlim_cur = limit.rlim_max = rlim_t(longestUs);
    setrlimit(RLIMIT_RTTIME, &limit);
}

}  // namespace

void RealtimeScheduling::promoteCurrentThread()
{
    const long thread = syscall(SYS_gettid);
    if (takeDirectly(thread))
        return;
    try {
        // The bus may be slow to reach, or never answer: a thread of its own waits for it.
        std::thread(&RealtimeScheduling::askRealtimeKit, thread).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the thread runs on as it is.
    }
}

bool RealtimeScheduling::takeDirectly(long thread)
{
    sched_param parameters{};
    parameters.sched_priority = priority;
    // Whatever the thread starts runs as an ordinary program again.
    return sched_setscheduler(pid_t(thread), SCHED_FIFO | SCHED_RESET_ON_FORK, &parameters) == 0;
}

void RealtimeScheduling::askRealtimeKit(long thread)
{
    // Without an application the bus connection cannot be made.
    const QDBusConnection bus =
        QCoreApplication::instance() ? QDBusConnection::systemBus() : QDBusConnection(QString());
    if (bus.isConnected()) {
        limitRealtimeRuns(
            std::max<qint64>(realtimeKitProperty(bus, QStringLiteral("RTTimeUSecMax"), defaultLongestRunUs), 1));
        const qint64 allowed = realtimeKitProperty(bus, QStringLiteral("MaxRealtimePriority"), priority);
        if (granted(askRealtimeKitFor(bus, realtimeKit, QStringLiteral("MakeThreadRealtime"),
                                      {qulonglong(thread), uint(std::clamp<qint64>(allowed, 1, priority))})))
            return;
        const qint64 lowest = realtimeKitProperty(bus, QStringLiteral("MinNiceLevel"), niceLevel);
        if (granted(askRealtimeKitFor(bus, realtimeKit, QStringLiteral("MakeThreadHighPriority"),
                                      {qulonglong(thread), int(std::max<qint64>(lowest, niceLevel))})))
            return;
    }
    // A limit on the nice level may still allow this much; refused silently otherwise.
    setpriority(PRIO_PROCESS, id_t(thread), niceLevel);
}

}  // namespace QMMultiMedia
