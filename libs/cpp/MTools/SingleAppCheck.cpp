#include <MTools/SingleAppCheck.h>

#include <QDebug>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace MTools {

namespace {

constexpr int kTimeoutMsecs = 1000;
// A start loses the race to create the segment only to a start that has just made it, so a
// second attach finds it; the bound only keeps a broken system from spinning for ever.
constexpr int kClaimAttempts = 10;

// A segment that nobody is attached to any more was left behind by an instance that crashed
// or was killed. Attaching and detaching once removes it (the last detach deletes a segment),
// while a running first instance keeps its segment alive.
void removeStaleSegment(const QString& key)
{
    QSharedMemory probe(key);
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

SingleAppCheck::SingleAppCheck(const QString& key)
    : QObject(nullptr), m_running(false), m_key(key), m_sharedMemory(key), m_server(nullptr)
{
    removeStaleSegment(key);
    // Instances started at the same moment may all find no segment; all but one then lose the
    // race to create it, and must attach to the winner's after all.
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (m_sharedMemory.attach(QSharedMemory::ReadWrite)) {
            m_running = true;
            return;
        }
        if (m_sharedMemory.create(1, QSharedMemory::ReadWrite)) {
            becomeFirstInstance();
            return;
        }
    }
    qDebug() << "Unable to create single instance.";
}

SingleAppCheck::~SingleAppCheck()
{
    if (m_sharedMemory.isAttached())
        m_sharedMemory.detach();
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
