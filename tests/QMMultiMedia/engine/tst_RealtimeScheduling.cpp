// The threads that feed the sound server run ahead of busy programs: taken directly where the
// process may, asked of RealtimeKit on the system bus where it may not, and never waiting on the bus.
#include "ChildProcess.h"
#include "FakeRealtimeKit.h"
#include "PrivateSoundServer.h"

#include <QMMultiMedia/engine/AudioMixer.h>
#include <QMMultiMedia/engine/DeviceOutput.h>
#include <QMMultiMedia/engine/PulseDevice.h>
#include <QMMultiMedia/engine/RealtimeScheduling.h>

#include <TestMain.h>

#include <QtTest>

#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

using QMMultiMedia::RealtimeScheduling;

namespace {

constexpr int rate = 48000;
constexpr int realtimePolicy = SCHED_FIFO | SCHED_RESET_ON_FORK;

long currentThreadId()
{
    return syscall(SYS_gettid);
}

struct Scheduling
{
    int policy = -1;
    int priority = -1;
};

Scheduling schedulingOf(long thread)
{
    Scheduling scheduling;
    sched_param parameters{};
    scheduling.policy = sched_getscheduler(pid_t(thread));
    if (sched_getparam(pid_t(thread), &parameters) == 0)
        scheduling.priority = parameters.sched_priority;
    return scheduling;
}

bool capabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool mayTakeRealtime()
{
    __user_cap_data_struct data[2]{};
    rlimit limit{};
    return (capabilities(data) && (data[CAP_SYS_NICE / 32].effective & (1u << (CAP_SYS_NICE % 32))))
           || (getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur >= rlim_t(RealtimeScheduling::priority));
}

// For the calling thread only: it then may not take real-time scheduling itself, as an ordinary user's.
bool dropNicePrivilege()
{
    __user_cap_data_struct data[2]{};
    if (!capabilities(data))
        return false;
    data[CAP_SYS_NICE / 32].effective &= ~(1u << (CAP_SYS_NICE % 32));
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

// The thread of the process with this name, or 0.
long threadNamed(const QByteArray& name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return task.toLong();
    }
    return 0;
}

// A thread that asks to be promoted, without the privilege to take real time itself, and lives until
// this object goes, so the thread asked for is still there.
class UnprivilegedThread
{
public:
    UnprivilegedThread() : m_thread([this] { run(); }) {}
    ~UnprivilegedThread()
    {
        m_end.set_value();
        m_thread.join();
    }

    long id() const { return m_id.load(); }
    bool hasReturned() const { return m_returned.load(); }
    bool droppedPrivilege() const { return m_dropped.load(); }

private:
    void run()
    {
        m_dropped = dropNicePrivilege();
        m_id = currentThreadId();
        RealtimeScheduling::promoteCurrentThread();
        m_returned = true;
        m_end.get_future().wait();
    }

    std::atomic<long> m_id{0};
    std::atomic<bool> m_returned{false};
    std::atomic<bool> m_dropped{false};
    std::promise<void> m_end;
    std::thread m_thread;
};

}  // namespace

Q_DECLARE_METATYPE(PrivateSoundServer::Kind)

class RealtimeSchedulingTest : public QObject
{
    Q_OBJECT

private slots:
    void writingThreadRunsRealtime_data();
    void writingThreadRunsRealtime();
    void outputThreadRunsRealtime();
    void realtimeKitIsAskedWithoutWaiting_data();
    void realtimeKitIsAskedWithoutWaiting();
    void cleanup();
    void cleanupTestCase();

private:
    bool startBus();

    QTemporaryDir m_folder;
    ChildProcess m_bus;
    rlimit m_realtimeRuns{};
    rlimit m_realtimePriority{};
    bool m_limitsKept = false;
};

void RealtimeSchedulingTest::writingThreadRunsRealtime_data()
{
    QTest::addColumn<PrivateSoundServer::Kind>("kind");
    QTest::newRow("PipeWire") << PrivateSoundServer::Kind::PipeWire;
    QTest::newRow("PulseAudio") << PrivateSoundServer::Kind::PulseAudio;
}

// The thread that writes to the server and replaces what it holds: a server that takes its frames
// while it is held up plays what they were to replace.
void RealtimeSchedulingTest::writingThreadRunsRealtime()
{
    QFETCH(PrivateSoundServer::Kind, kind);
    if (!mayTakeRealtime())
        QSKIP("this process may not take real-time scheduling itself");
    PrivateSoundServer server(kind);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    server.becomeThisProcessServer();

    std::atomic<long> writer{0};
    std::atomic<int> policy{-1};
    std::atomic<int> priority{-1};
    QMMultiMedia::SoundDevice::Callbacks callbacks;
    callbacks.pull = [&](float* frames, int count) {
        std::fill(frames, frames + count * 2, 0.0f);
        const Scheduling scheduling = schedulingOf(currentThreadId());
        policy = scheduling.policy;
        priority = scheduling.priority;
        writer = currentThreadId();
    };
    QMMultiMedia::PulseDevice device(QStringLiteral("realtime test"));
    device.open(rate, callbacks);
    QTRY_VERIFY_WITH_TIMEOUT(writer.load() != 0, 10000);
    QCOMPARE(policy.load(), realtimePolicy);
    QCOMPARE(priority.load(), RealtimeScheduling::priority);
    QVERIFY(writer.load() != currentThreadId());
    device.close();
}

// The engine's own output thread asks the server for the frames a new sound goes into, and holds the
// locks the writing thread takes.
void RealtimeSchedulingTest::outputThreadRunsRealtime()
{
    if (!mayTakeRealtime())
        QSKIP("this process may not take real-time scheduling itself");
    QMMultiMedia::AudioMixer mixer;
    QMMultiMedia::DeviceOutput output(rate, QMMultiMedia::DeviceOutput::noDevice(), 60000);
    output.wake(mixer);
    QTRY_VERIFY(threadNamed("Sound output") != 0);
    const long thread = threadNamed("Sound output");
    QTRY_COMPARE(schedulingOf(thread).policy, realtimePolicy);
    QCOMPARE(schedulingOf(thread).priority, RealtimeScheduling::priority);
    // The thread that made the output runs on as it was.
    QCOMPARE(schedulingOf(currentThreadId()).policy, int(SCHED_OTHER));
    output.shutDown();
}

void RealtimeSchedulingTest::realtimeKitIsAskedWithoutWaiting_data()
{
    QTest::addColumn<int>("highestPriority");
    QTest::addColumn<bool>("grantRealtime");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QList<int>>("priorities");
    const QString realtime = QStringLiteral("MakeThreadRealtime");
    const QString highPriority = QStringLiteral("MakeThreadHighPriority");
    QTest::newRow("real time granted") << 20 << true << QStringList{realtime}
                                       << QList<int>{RealtimeScheduling::priority};
    QTest::newRow("no higher than it allows") << 1 << true << QStringList{realtime} << QList<int>{1};
    // Its lowest nice level is -15; the thread asks for no more than PulseAudio takes for itself.
    QTest::newRow("refused: a higher priority instead")
        << 20 << false << QStringList{realtime, highPriority}
        << QList<int>{RealtimeScheduling::priority, RealtimeScheduling::niceLevel};
}

// A process that may not take real time itself asks RealtimeKit, from a thread of its own: the
// thread promoted goes on at once however long the bus takes to answer.
void RealtimeSchedulingTest::realtimeKitIsAskedWithoutWaiting()
{
    QFETCH(int, highestPriority);
    QFETCH(bool, grantRealtime);
    QFETCH(QStringList, asked);
    QFETCH(QList<int>, priorities);
    QVERIFY(startBus());
    constexpr qlonglong longestRunUs = 150000;
    FakeRealtimeKit realtimeKit(longestRunUs, highestPriority, -15);
    QVERIFY(realtimeKit.serve(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS")));
    if (!m_limitsKept) {
        getrlimit(RLIMIT_RTTIME, &m_realtimeRuns);
        getrlimit(RLIMIT_RTPRIO, &m_realtimePriority);
        m_limitsKept = true;
    }
    // Without the privilege, real time is only for those a limit allows it.
    rlimit noRealtime = m_realtimePriority;
    noRealtime.rlim_cur = 0;
    setrlimit(RLIMIT_RTPRIO, &noRealtime);

    UnprivilegedThread thread;
    for (int i = 0; i < asked.size(); ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(realtimeKit.requests().size(), i + 1, 10000);
        if (i == 0) {
            // Its question unanswered, and the bus's patience (busTimeoutMs) far off.
            QTRY_VERIFY_WITH_TIMEOUT(thread.hasReturned(), RealtimeScheduling::busTimeoutMs / 2);
            QVERIFY(thread.droppedPrivilege());
            QCOMPARE(schedulingOf(thread.id()).policy, int(SCHED_OTHER));
        }
        const FakeRealtimeKit::Request& request = realtimeKit.requests().at(i);
        QCOMPARE(request.method, asked.at(i));
        QCOMPARE(request.thread, qulonglong(thread.id()));
        QCOMPARE(request.priority, priorities.at(i));
        realtimeKit.answer(i + 1 < asked.size() ? grantRealtime : true);
    }
    rlimit runs{};
    QCOMPARE(getrlimit(RLIMIT_RTTIME, &runs), 0);
    QVERIFY(runs.rlim_max <= rlim_t(longestRunUs));
    QVERIFY(runs.rlim_cur <= runs.rlim_max);
}

void RealtimeSchedulingTest::cleanup()
{
    if (!m_limitsKept)
        return;
    setrlimit(RLIMIT_RTTIME, &m_realtimeRuns);
    setrlimit(RLIMIT_RTPRIO, &m_realtimePriority);
}

void RealtimeSchedulingTest::cleanupTestCase()
{
    m_bus.end();
}

// A message bus of the test's own stands for the system's.
bool RealtimeSchedulingTest::startBus()
{
    if (m_bus.state() == QProcess::Running)
        return true;
    const QString socket = m_folder.filePath(QStringLiteral("system_bus"));
    const QString address = QStringLiteral("unix:path=") + socket;
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--nopidfile"), QStringLiteral("--address=") + address});
    // Its state turns to running only once the start is reported, which may come after its socket.
    if (!m_bus.waitForStarted(10000))
        return false;
    const bool ended =
        QTest::qWaitFor([&] { return QFileInfo::exists(socket) || m_bus.state() == QProcess::NotRunning; }, 10000);
    if (!ended || !QFileInfo::exists(socket) || m_bus.state() != QProcess::Running)
        return false;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    return true;
}

STRUMBRELLA_TEST_MAIN(RealtimeSchedulingTest)
#include "tst_RealtimeScheduling.moc"
