#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QProcess;
class QObject;
class QThread;

// A desktop sound server of one's own that speaks the PulseAudio protocol, with a null sink as its
// default output whose monitor can be recorded: PipeWire with its session manager and its PulseAudio
// service, or a PulseAudio daemon. Everything lives in a temporary runtime folder with a message bus
// of its own, so no sound session of the user is touched. Every process started here is ended by
// its own id: asked first, killed after a bounded wait. The processes are started, waited on and
// asked by a thread of this object's own, never by the caller's: starting a process and waiting for
// the client tool's answers takes tens of milliseconds, and more on a busy machine, which would hold
// up the caller's event loop, and with it the program measured. The caller waits for the outcome in
// its event loop, so its timers keep firing and its windows painting meanwhile.
class PrivateSoundServer
{
public:
    enum class Kind
    {
        PipeWire,
        PulseAudio
    };

    // A PulseAudio null sink renders as far ahead as its latency allows: two seconds unless a
    // client asks for less, as a desktop's null or network sink may. Kept short, a reader of its
    // monitor keeps it near real time, as a sound card is; left at its own, it renders two seconds
    // ahead whenever it starts, and a stream that connects then is heard that much later.
    enum class SinkLatency
    {
        KeptShort,
        ItsOwn
    };

    static const QString sinkName;

    explicit PrivateSoundServer(Kind kind, SinkLatency sinkLatency = SinkLatency::KeptShort);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    static QString nameOf(Kind kind);

    // Starts the server (and the bus on the first start) and makes the null sink the default
    // output. On failure the error tells why, with the server's log; what was started is stopped.
    bool start(QString* error);
    // Ends the server's processes; the bus and the runtime folder stay for a start again.
    void stop();
    bool isRunning() const;
    // The ids of the server's processes that run now.
    std::vector<qint64> processIds() const;
    // Stops the server's processes by their ids for a while, as a machine too busy to run them
    // would, and continues them; returns when they run again.
    void stall(int milliseconds);
    // The same from a thread of its own; returns at once.
    void stallMeanwhile(int milliseconds);

    // Takes the null sink away, as a server just started has no output until its session manager
    // has made one (PipeWire's then plays its streams to a stand-in that nobody hears), and makes it
    // anew and the default output again; whether the server did so, and when it had made the sink
    // again, in seconds of the steady clock.
    bool removeSink();
    bool restoreSink(double* madeAt);
    // Takes away the stand-in sink PipeWire's PulseAudio service makes whenever it has no other, so
    // that a server without its null sink has no sink at all, as one without that stand-in has
    // between its sinks going and coming; whether it did. It then names its default output by a
    // placeholder that leads nowhere, not by a sink's name.
    bool removeStandInSink();

    // Points this process's sound clients at this server; for those that connect from now on.
    void becomeThisProcessServer() const;
    QString monitorSource() const { return sinkName + QStringLiteral(".monitor"); }
    SinkLatency sinkLatency() const { return m_sinkLatency; }
    // How long before the sink plays a sound its monitor hears it, as the server says now, in seconds
    // (NaN when it does not say): a null sink renders as far ahead as its configured latency and hands
    // what it renders to its monitor at once (PulseAudio's); PipeWire's says nothing is rendered ahead.
    double monitorLead() const;
    QString runtimeFolder() const { return m_runtime.path(); }
    // What the server's processes said.
    QString log() const;

private:
    // Runs the job on the server's own thread; returns when it is done, the caller's event loop
    // running meanwhile.
    void onServerThread(const std::function<void()>& job) const;
    // What runs there.
    bool startServer(QString* error);
    void endServer();
    void endBus();
    double readMonitorLead() const;
    // What the caller's thread may read of the processes: their ids, and whether one has ended.
    void noteProcesses();
    bool startBus(QString* error);
    bool startPipeWire(QString* error);
    bool startPulseAudio(QString* error);
    bool waitUntilAnswering();
    bool hasSink() const;
    bool makeSinkDefault();
    bool keepSinkLatencyShort();
    // What a process writes on its standard output: kept in the log, or thrown away (its errors
    // are logged either way).
    enum class Output
    {
        Logged,
        Discarded
    };
    QProcess* launch(const QString& program, const QStringList& arguments, Output output = Output::Logged);
    // A command of the PulseAudio client tool against this server; whether it succeeded within a
    // few seconds.
    bool control(const QStringList& arguments, QByteArray* output = nullptr) const;
    void removeSockets() const;
    QProcessEnvironment serverEnvironment() const;
    QString socketPath() const;
    QString busAddress() const;
    QString logPath() const;
    bool fail(const QString& why, QString* error);

    const Kind m_kind;
    const SinkLatency m_sinkLatency;
    QTemporaryDir m_runtime;
    // Started first and ended last: a process of the server gets asked to end when the thread that
    // started it ends.
    std::unique_ptr<QThread> m_serverThread;
    std::unique_ptr<QObject> m_serverThreadContext;
    // Only the server's thread touches these.
    std::unique_ptr<QProcess> m_bus;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    // As the server's thread last saw them.
    mutable std::mutex m_notedLock;
    std::vector<qint64> m_notedIds;
    bool m_notedRunning = false;
    std::thread m_staller;
};
