/*
 * Hands a mixer's stream to a worker that lives in a thread of its own. Calls that change the
 * device are queued to that thread, which starts with the first of them and runs them in order,
 * while questions about position and state go straight to the worker and return at once. After
 * shutdown the worker is gone, so questions get fixed answers or the mixer's own next frame.
 */
#include <QMMultiMedia/engine/DeviceOutput.h>

#include <QMMultiMedia/engine/PulseDevice.h>
#include <QMMultiMedia/engine/RealtimeScheduling.h>

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace QMMultiMedia {

namespace {
constexpr unsigned long stopWaitMs = 3000;
}

DeviceOutput::DeviceFactory DeviceOutput::systemDevice()
{
    return [] { return std::make_unique<PulseDevice>(QCoreApplication::applicationName()); };
}

DeviceOutput::DeviceFactory DeviceOutput::noDevice()
{
    return [] { return std::unique_ptr<SoundDevice>(); };
}

DeviceOutput::DeviceOutput(int sampleRate, DeviceFactory factory, int quietMsBeforeClosing)
    : m_thread(new QThread)
    , m_worker(new DeviceOutputWorker(std::move(factory), sampleRate, quietMsBeforeClosing))
{
    m_thread->setObjectName(QStringLiteral("Sound output"));
    // It asks the server for the frames a new sound goes into, and holds the locks the device's
    // thread waits on: held up behind busy programs, it would hold that thread up too.
    QObject::connect(m_thread, &QThread::started, m_thread, &RealtimeScheduling::promoteCurrentThread,
                     Qt::DirectConnection);
    // The worker's timers are its children and move with it. They may be started and stopped only
    // in that thread, hence the queued calls below.
    m_worker->moveToThread(m_thread);
}

DeviceOutput::~DeviceOutput()
{
    shutDown();
}

void DeviceOutput::startThread()
{
    if (!m_thread->isRunning())
        m_thread->start();
}

void DeviceOutput::prepare()
{
    if (m_shutDown)
        return;
    startThread();
    DeviceOutputWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->prepare(); }, Qt::QueuedConnection);
}

void DeviceOutput::wake(AudioMixer& mixer)
{
    if (m_shutDown)
        return;
    startThread();
    DeviceOutputWorker* worker = m_worker;
    // Only the mixer's address is queued, so the mixer must outlive the call and the worker's
    // later pulls.
    QMetaObject::invokeMethod(
        worker, [worker, &mixer] { worker->wake(&mixer); }, Qt::QueuedConnection);
}

void DeviceOutput::soundAsked()
{
    // Called directly, not queued: it only touches atomics, and willHearNewSounds() must reflect
    // it before the wake that follows is handled.
    if (m_worker)
        m_worker->noteSoundAsked();
}

bool DeviceOutput::isAudible() const
{
    return m_worker && m_worker->isAudible();
}

bool DeviceOutput::willHearNewSounds() const
{
    return m_worker && m_worker->willHearNewSounds();
}

qint64 DeviceOutput::heardFrame(const AudioMixer& mixer) const
{
    return m_worker ? m_worker->heardFrame(mixer) : mixer.nextFrame();
}

qint64 DeviceOutput::earliestFrame(const AudioMixer& mixer) const
{
    return m_worker ? m_worker->earliestFrame(mixer) : mixer.nextFrame();
}

bool DeviceOutput::heardLateBy(qint64 frame, qint64* late) const
{
    *late = 0;
    // With no worker left the answer is final, zero frames late, so a caller does not keep asking.
    return !m_worker || m_worker->heardLateBy(frame, late);
}

bool DeviceOutput::isOpen() const
{
    return m_worker && m_worker->isOpen();
}

int DeviceOutput::bufferMs() const
{
    return m_worker ? m_worker->bufferMs() : 0;
}

void DeviceOutput::shutDown()
{
    if (m_shutDown)
        return;
    // Set first, so no later wake restarts the thread and the destructor's second call returns at
    // once.
    m_shutDown = true;
    if (m_thread->isRunning()) {
        // Closed in its own thread, which then ends.
        DeviceOutputWorker* worker = m_worker;
        QMetaObject::invokeMethod(
            worker,
            [worker] {
                worker->close();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        if (!m_thread->wait(stopWaitMs)) {
            // A sound server that never answers holds the thread; leave both to the end of the process.
            qWarning() << "The sound output did not stop in time; it is left to the end of the program.";
            m_thread = nullptr;
            m_worker = nullptr;
            return;
        }
    }
    // The thread has ended or never ran, so the worker can be deleted from here; its destructor
    // closes it again, harmlessly.
    delete m_worker;
    m_worker = nullptr;
    delete m_thread;
    m_thread = nullptr;
}

}  // namespace QMMultiMedia
