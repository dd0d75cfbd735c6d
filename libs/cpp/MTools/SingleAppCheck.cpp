#include <MTools/SingleAppCheck.h>

#include <MTools/ProcessLock.h>

#include <QDebug>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSystemSemaphore>

namespace MTools {

namespace {

constexpr int kTimeoutMsecs = 1000;
// Setting up or letting go of the key takes milliseconds (the last of eight instances starting and
// ending together waited under 70 ms); a start or an end waits this long for its turn at most, so
// that it never hangs, whatever the holder of the turn does.
constexpr int kLockMsecs = 3000;

// The name Qt gives the segment of the key, so that every version of the program meets on the
// same segment. A segment opened by this name is used without Qt's lock semaphore of the key.
QString segmentName(const QString& key)
{
    return QSharedMemory(key).nativeKey();
}

// Earlier versions of the program still wait on Qt's lock semaphore of the key: one left taken by
// such a version or a killed process is set free, and removed as the object goes.
void freeLockSemaphore(const QString& key)
{
    const QSystemSemaphore freed(key, 1, QSystemSemaphore::Create);
}

// A segment that nobody is attached to any more was left behind by an instance that crashed
// or was killed. Attaching and detaching once removes it (the last detach deletes a segment),
// while a running first instance keeps its segment alive.
void removeStaleSegment(const QString& key)
{
    QSharedMemory probe;
    probe.setNativeKey(segmentName(key));
    if (probe.attach())
        probe.detach();
}

// The text ends at the first zero byte, so a lone zero byte carries an empty text.
QString decodeMessage(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

}  // namespace

// A QSharedMemory made with the key sends every attach, create and detach through the system's
// lock semaphore of the key, which Qt makes, removes and makes again as these objects come and go.
// A process that opens it just as another one removes it makes a new one that is never set free,
// and every later start and end waiting on it waits for ever. So the segment is opened by its
// name, which leaves that semaphore out, and instances set up and let go of the key one at a
// time, under a lock of their own that the system frees with its holder.
SingleAppCheck::SingleAppCheck(const QString& key)
    : QObject(nullptr), m_running(false), m_key(key), m_server(nullptr)
{
    ProcessLock turn(key);
    if (!turn.tryLock(kLockMsecs)) {
        qDebug() << "Unable to create single instance.";
        return;
    }
    freeLockSemaphore(key);
    removeStaleSegment(key);
    m_sharedMemory.emplace();
    m_sharedMemory->setNativeKey(segmentName(key));
    if (m_sharedMemory->attach(QSharedMemory::ReadWrite))
        m_running = true;
    else if (m_sharedMemory->create(1, QSharedMemory::ReadWrite))
        becomeFirstInstance();
    else
        qDebug() << "Unable to create single instance.";
}

SingleAppCheck::~SingleAppCheck()
{
    if (!m_sharedMemory)
        return;
    ProcessLock turn(m_key);
    turn.tryLock(kLockMsecs);
    // An end that cannot have its turn still lets go of the segment, as it would at its exit;
    // nothing of that waits.
    m_sharedMemory.reset();
}

void SingleAppCheck::becomeFirstInstance()
{
    m_server = new QLocalServer(this);
    connect(m_server, SIGNAL(newConnection()), this, SLOT(slotReceiveMessage()));
    // This instance owns the segment, so a socket file of the same name is a leftover.
    QLocalServer::removeServer(m_key);
    m_server->listen(m_key);
}

bool SingleAppCheck::isRunning()
{
    return m_running;
}

bool SingleAppCheck::sendMessage(const QString& message)
{
    if (!m_running)
        return false;
    QLocalSocket socket(this);
    socket.connectToServer(m_key, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kTimeoutMsecs)) {
        qDebug().noquote() << socket.errorString();
        return false;
    }
    // An empty text still needs one byte on the wire to reach the first instance.
    const QByteArray bytes = message.isEmpty() ? QByteArray(1, '\0') : message.toUtf8();
    QElapsedTimer clock;
    clock.start();
    socket.write(bytes);
    // A long text leaves in several chunks; the socket drops whatever is left when it goes.
    while (socket.bytesToWrite() > 0) {
        const int remaining = kTimeoutMsecs - static_cast<int>(clock.elapsed());
        if (remaining <= 0 || !socket.waitForBytesWritten(remaining)) {
            qDebug().noquote() << socket.errorString();
            return false;
        }
    }
    socket.disconnectFromServer();
    return true;
}

void SingleAppCheck::slotReceiveMessage()
{
    if (m_server == nullptr)
        return;
    QLocalSocket* socket = m_server->nextPendingConnection();
    if (socket == nullptr)
        return;
    QElapsedTimer clock;
    clock.start();
    if (socket->bytesAvailable() <= 0 && !socket->waitForReadyRead(kTimeoutMsecs)) {
        qDebug() << socket->errorString();
        socket->deleteLater();
        return;
    }
    // The sender closes the connection after its last byte; read up to then, so a long text
    // that arrives in chunks is not cut.
    QByteArray bytes = socket->readAll();
    while (socket->state() == QLocalSocket::ConnectedState && clock.elapsed() < kTimeoutMsecs) {
        if (socket->waitForReadyRead(static_cast<int>(kTimeoutMsecs - clock.elapsed())))
            bytes += socket->readAll();
    }
    bytes += socket->readAll();
    emit messageAvailable(decodeMessage(bytes));
    socket->disconnectFromServer();
    socket->deleteLater();
}

}  // namespace MTools
