#include "PrivateSoundServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>

namespace {

// A busy machine may take a while to bring a server up; one that has not answered by then will not.
constexpr int startPatienceMs = 30000;
constexpr int controlPatienceMs = 3000;
// A process that ignores being asked to end is killed after this.
constexpr int endPatienceMs = 2000;
constexpr int pollMs = 20;
constexpr int pinnedLatencyMs = 20;

// A process of the server, asked to end when the program that started it ends, however that ends
// (a test killed for taking too long included), so no server outlives its test.
class ServerProcess : public QProcess
{
protected:
    void setupChildProcess() override { prctl(PR_SET_PDEATHSIG, SIGTERM); }
};

// Lets the event loop run until the condition holds or the time is up; whether it holds.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(pollMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool hasEnded(const QProcess& process)
{
    return process.state() == QProcess::NotRunning;
}

// Each process asked to end by its id, then killed if it is still there after a while.
void endProcesses(const std::vector<QProcess*>& processes)
{
    const auto allEnded = [&processes] {
        return std::all_of(processes.begin(), processes.end(), [](QProcess* process) { return hasEnded(*process); });
    };
    for (QProcess* process : processes)
        process->terminate();
    if (waitFor(allEnded, endPatienceMs))
        return;
    for (QProcess* process : processes) {
        if (!hasEnded(*process))
            process->kill();
    }
    waitFor(allEnded, endPatienceMs);
}

}  // namespace

const QString PrivateSoundServer::sinkName = QStringLiteral("strumbrella_test");

PrivateSoundServer::PrivateSoundServer(Kind kind, SinkLatency sinkLatency)
    : m_kind(kind)
    , m_sinkLatency(sinkLatency)
    , m_runtime(QDir::tempPath() + QStringLiteral("/strumbrella-sound-XXXXXX"))
    , m_serverThread(std::make_unique<QThread>())
    , m_serverThreadContext(std::make_unique<QObject>())
{
    m_serverThread->setObjectName(QStringLiteral("Private sound server"));
    m_serverThreadContext->moveToThread(m_serverThread.get());
    m_serverThread->start();
}

PrivateSoundServer::~PrivateSoundServer()
{
    if (m_staller.joinable())
        m_staller.join();
    onServerThread([this] {
        endServer();
        endBus();
    });
    m_serverThread->quit();
    m_serverThread->wait();
    m_serverThreadContext.reset();
}

void PrivateSoundServer::onServerThread(const std::function<void()>& job) const
{
    struct Outcome
    {
        std::mutex lock;
        bool done = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    QEventLoop waiting;
    QMetaObject::invokeMethod(
        m_serverThreadContext.get(),
        [outcome, &job, &waiting] {
            job();
            // Told while the caller cannot have stopped waiting yet; a loop gone by the time the
            // quit arrives takes its posted events with it.
            const std::lock_guard<std::mutex> guard(outcome->lock);
            outcome->done = true;
            QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    for (;;) {
        {
            const std::lock_guard<std::mutex> guard(outcome->lock);
            if (outcome->done)
                return;
        }
        waiting.exec();
    }
}

QString PrivateSoundServer::nameOf(Kind kind)
{
    return kind == Kind::PipeWire ? QStringLiteral("PipeWire") : QStringLiteral("PulseAudio");
}

bool PrivateSoundServer::start(QString* error)
{
    bool started = false;
    onServerThread([this, error, &started] {
        started = startServer(error);
        noteProcesses();
    });
    return started;
}

void PrivateSoundServer::stop()
{
    // Continued before they are ended, and no id is signalled once its process is gone.
    if (m_staller.joinable())
        m_staller.join();
    onServerThread([this] { endServer(); });
}

double PrivateSoundServer::monitorLead() const
{
    double lead = std::nan("");
    onServerThread([this, &lead] { lead = readMonitorLead(); });
    return lead;
}

bool PrivateSoundServer::removeSink()
{
    bool removed = false;
    onServerThread([this, &removed] {
        removed = control({QStringLiteral("unload-module"), QStringLiteral("module-null-sink")}) && !hasSink();
    });
    return removed;
}

bool PrivateSoundServer::restoreSink(double* madeAt)
{
    bool restored = false;
    onServerThread([this, &restored, madeAt] {
        restored = control({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                            QStringLiteral("sink_name=") + sinkName});
        *madeAt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        restored = restored && makeSinkDefault();
    });
    return restored;
}

bool PrivateSoundServer::removeStandInSink()
{
    bool removed = false;
    onServerThread([this, &removed] {
        QByteArray modules;
        removed = control({QStringLiteral("unload-module"), QStringLiteral("module-always-sink")})
                  && control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")}, &modules)
                  && !modules.contains("module-always-sink");
    });
    return removed;
}

bool PrivateSoundServer::startServer(QString* error)
{
    if (!m_runtime.isValid())
        return fail(QStringLiteral("no runtime folder: %1").arg(m_runtime.errorString()), error);
    endServer();
    if (!startBus(error))
        return false;
    const bool started = m_kind == Kind::PipeWire ? startPipeWire(error) : startPulseAudio(error);
    if (!started)
        return false;
    if (!makeSinkDefault())
        return fail(QStringLiteral("the null sink did not become the default output"), error);
    return true;
}

void PrivateSoundServer::endServer()
{
    std::vector<QProcess*> processes;
    for (const auto& process : m_processes)
        processes.push_back(process.get());
    endProcesses(processes);
    // One that would not end is killed as it goes, and says so: not to a list half gone.
    for (QProcess* process : processes)
        process->disconnect(m_serverThreadContext.get());
    m_processes.clear();
    noteProcesses();
}

void PrivateSoundServer::endBus()
{
    if (m_bus)
        endProcesses({m_bus.get()});
    m_bus.reset();
}

void PrivateSoundServer::noteProcesses()
{
    std::vector<qint64> ids;
    for (const auto& process : m_processes) {
        if (process->processId() > 0)
            ids.push_back(process->processId());
    }
    const bool running = !m_processes.empty()
                         && std::none_of(m_processes.begin(), m_processes.end(),
                                         [](const std::unique_ptr<QProcess>& process) { return hasEnded(*process); });
    const std::lock_guard<std::mutex> guard(m_notedLock);
    m_notedIds = ids;
    m_notedRunning = running;
}

std::vector<qint64> PrivateSoundServer::processIds() const
{
    const std::lock_guard<std::mutex> guard(m_notedLock);
    return m_notedIds;
}

void PrivateSoundServer::stall(int milliseconds)
{
    const std::vector<qint64> ids = processIds();
    for (const qint64 id : ids)
        ::kill(pid_t(id), SIGSTOP);
    QThread::msleep(ulong(milliseconds));
    for (const qint64 id : ids)
        ::kill(pid_t(id), SIGCONT);
}

void PrivateSoundServer::stallMeanwhile(int milliseconds)
{
    if (m_staller.joinable())
        m_staller.join();
    const std::vector<qint64> ids = processIds();
    m_staller = std::thread([ids, milliseconds] {
        for (const qint64 id : ids)
            ::kill(pid_t(id), SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        for (const qint64 id : ids)
            ::kill(pid_t(id), SIGCONT);
    });
}

bool PrivateSoundServer::isRunning() const
{
    const std::lock_guard<std::mutex> guard(m_notedLock);
    return m_notedRunning;
}

void PrivateSoundServer::becomeThisProcessServer() const
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socketPath()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress().toUtf8());
}

QString PrivateSoundServer::log() const
{
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// The session manager finds the server's peers over a session bus: one of its own, kept over restarts.
bool PrivateSoundServer::startBus(QString* error)
{
    if (m_bus && !hasEnded(*m_bus))
        return true;
    const QString socket = m_runtime.filePath(QStringLiteral("bus"));
    QFile::remove(socket);
    m_bus = std::make_unique<ServerProcess>();
    m_bus->setProcessEnvironment(serverEnvironment());
    m_bus->setProcessChannelMode(QProcess::MergedChannels);
    m_bus->setStandardOutputFile(logPath(), QIODevice::Append);
    m_bus->start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                  QStringLiteral("--address=") + busAddress()});
    if (!waitFor([&] { return QFileInfo::exists(socket) || hasEnded(*m_bus); }, startPatienceMs)
        || hasEnded(*m_bus))
        return fail(QStringLiteral("the message bus did not start: %1").arg(m_bus->errorString()), error);
    return true;
}

bool PrivateSoundServer::startPipeWire(QString* error)
{
    // What a server that was killed left behind would pass for the new one's.
    removeSockets();
    QProcess* pipewire = launch(QStringLiteral("pipewire"), {});
    const QString socket = m_runtime.filePath(QStringLiteral("pipewire-0"));
    if (!waitFor([&] { return QFileInfo::exists(socket) || hasEnded(*pipewire); }, startPatienceMs)
        || hasEnded(*pipewire))
        return fail(QStringLiteral("PipeWire did not start: %1").arg(pipewire->errorString()), error);
    launch(QStringLiteral("wireplumber"), {});
    launch(QStringLiteral("pipewire-pulse"), {});
    const QDeadlineTimer deadline(startPatienceMs);
    while (!waitUntilAnswering()) {
        if (deadline.hasExpired())
            return fail(QStringLiteral("PipeWire's PulseAudio service did not answer"), error);
        // A PulseAudio service that gave up on a busy machine is started once more.
        if (hasEnded(*m_processes.back())) {
            m_processes.pop_back();
            launch(QStringLiteral("pipewire-pulse"), {});
        }
    }
    // A service that has only just started may not take the module yet; one that took it late
    // has the sink all the same.
    const auto made = [this] {
        return hasSink()
               || (control({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                            QStringLiteral("sink_name=") + sinkName})
                   && hasSink());
    };
    if (!waitFor(made, startPatienceMs))
        return fail(QStringLiteral("PipeWire made no null sink"), error);
    return true;
}

bool PrivateSoundServer::hasSink() const
{
    QByteArray sinks;
    return control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}, &sinks)
           && sinks.contains(sinkName.toUtf8());
}

bool PrivateSoundServer::startPulseAudio(QString* error)
{
    removeSockets();
    // The daemon reads nothing but this: its socket and the sink, at the rate desktops run at.
    const QString configuration = m_runtime.filePath(QStringLiteral("server.pa"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(configuration), error);
    file.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                              "load-module module-null-sink sink_name=%2 rate=48000\n"
                              "set-default-sink %2\n")
                   .arg(socketPath(), sinkName)
                   .toUtf8());
    file.close();
    QDir().mkpath(QFileInfo(socketPath()).path());
    // Scheduled as a desktop's daemon is (its sink's thread at real time, the rest at a raised
    // priority), so programs busy beside it do not starve it as they would not a desktop's.
    QProcess* daemon = launch(QStringLiteral("pulseaudio"),
                              {QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"), QStringLiteral("-n"),
                               QStringLiteral("-F"), configuration, QStringLiteral("--exit-idle-time=-1"),
                               QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=yes"),
                               QStringLiteral("--high-priority=yes"), QStringLiteral("--log-target=stderr")});
    const QDeadlineTimer deadline(startPatienceMs);
    while (!waitUntilAnswering()) {
        if (deadline.hasExpired() || hasEnded(*daemon))
            return fail(QStringLiteral("PulseAudio did not answer: %1").arg(daemon->errorString()), error);
    }
    if (m_sinkLatency == SinkLatency::KeptShort && !keepSinkLatencyShort())
        return fail(QStringLiteral("the null sink's latency stayed long"), error);
    return true;
}

// A null sink renders as far ahead as its latency, two seconds unless a stream asks for less, and
// when a stream starts it renders that stretch again: its monitor then records both renderings,
// which no listener of a sound card hears. A reader of the monitor that asks for a short latency,
// there as long as the server, keeps the sink close to real time, as a sound card's is, once it has
// played what it rendered ahead before.
bool PrivateSoundServer::keepSinkLatencyShort()
{
    launch(QStringLiteral("parec"),
           {QStringLiteral("--device=") + monitorSource(), QStringLiteral("--latency-msec=%1").arg(pinnedLatencyMs),
            QStringLiteral("--raw")},
           Output::Discarded);
    const QRegularExpression latency(QStringLiteral("\\bLatency: (\\d+) usec"));
    return waitFor(
        [&] {
            QByteArray sinks;
            const QRegularExpressionMatch match =
                control({QStringLiteral("list"), QStringLiteral("sinks")}, &sinks)
                    ? latency.match(QString::fromUtf8(sinks))
                    : QRegularExpressionMatch();
            return match.hasMatch() && match.captured(1).toLongLong() <= 2000LL * pinnedLatencyMs;
        },
        startPatienceMs);
}

double PrivateSoundServer::readMonitorLead() const
{
    QByteArray sinks;
    if (!control({QStringLiteral("list"), QStringLiteral("sinks")}, &sinks))
        return std::nan("");
    const QString listed = QString::fromUtf8(sinks);
    const int ours = listed.indexOf(QStringLiteral("Name: ") + sinkName);
    const QRegularExpressionMatch configured =
        QRegularExpression(QStringLiteral("\\bconfigured (\\d+) usec")).match(listed, std::max(ours, 0));
    return ours >= 0 && configured.hasMatch() ? configured.captured(1).toDouble() / 1e6 : std::nan("");
}

void PrivateSoundServer::removeSockets() const
{
    for (const QString& name : {QStringLiteral("pipewire-0"), QStringLiteral("pipewire-0.lock"), QStringLiteral("pulse/native")})
        QFile::remove(m_runtime.filePath(name));
}

// Whether the server answers within a short while.
bool PrivateSoundServer::waitUntilAnswering()
{
    return waitFor([this] { return QFileInfo::exists(socketPath()); }, pollMs * 10) && control({QStringLiteral("info")});
}

// The session manager may not know the sink yet when it is made.
bool PrivateSoundServer::makeSinkDefault()
{
    return waitFor(
        [this] {
            QByteArray sink;
            return control({QStringLiteral("set-default-sink"), sinkName})
                   && control({QStringLiteral("get-default-sink")}, &sink) && sink.trimmed() == sinkName.toUtf8();
        },
        startPatienceMs);
}

QProcess* PrivateSoundServer::launch(const QString& program, const QStringList& arguments, Output output)
{
    m_processes.push_back(std::make_unique<ServerProcess>());
    QProcess* process = m_processes.back().get();
    process->setProcessEnvironment(serverEnvironment());
    if (output == Output::Logged) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(logPath(), QIODevice::Append);
    } else {
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(logPath(), QIODevice::Append);
    }
    // Whether it runs is read on the caller's thread from what was noted last.
    QObject::connect(process, &QProcess::stateChanged, m_serverThreadContext.get(), [this] { noteProcesses(); });
    process->start(program, arguments);
    return process;
}

bool PrivateSoundServer::control(const QStringList& arguments, QByteArray* output) const
{
    QProcess process;
    QProcessEnvironment environment = serverEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socketPath());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("pactl"), arguments);
    if (!waitFor([&] { return hasEnded(process); }, controlPatienceMs)) {
        endProcesses({&process});
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QProcessEnvironment PrivateSoundServer::serverEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The server keeps its settings and state in the runtime folder too.
    const QString home = m_runtime.filePath(QStringLiteral("home"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress());
    // Neither a machine without a session nor a busy one has a real-time scheduling service to ask.
    environment.insert(QStringLiteral("DISABLE_RTKIT"), QStringLiteral("1"));
    for (const char* variable : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "PULSE_CONFIG_PATH",
                                 "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_REMOTE", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(variable));
    return environment;
}

QString PrivateSoundServer::socketPath() const
{
    return m_runtime.filePath(QStringLiteral("pulse/native"));
}

QString PrivateSoundServer::busAddress() const
{
    return QStringLiteral("unix:path=") + m_runtime.filePath(QStringLiteral("bus"));
}

QString PrivateSoundServer::logPath() const
{
    return m_runtime.filePath(QStringLiteral("server.log"));
}

bool PrivateSoundServer::fail(const QString& why, QString* error)
{
    endServer();
    if (error)
        *error = QStringLiteral("%1 (%2). Its log:\n%3").arg(why, nameOf(m_kind), log());
    return false;
}
