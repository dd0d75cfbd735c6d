#include "LoopbackHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>

namespace TestSupport {

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    m_defaultReply.status = 404;
    m_defaultReply.body = "not found";
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::acceptConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_server.close();
}

bool LoopbackHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpServer::port() const
{
    return m_server.serverPort();
}

QString LoopbackHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LoopbackHttpServer::setReply(const QString& path, const HttpReply& reply)
{
    m_replies.insert(path, reply);
}

void LoopbackHttpServer::acceptConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer.append(socket->readAll());
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    m_requestHeads.append(buffer.left(headerEnd));
    m_pending.remove(socket);
    const QString target = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    m_requests.append(target);
    emit requestReceived(target);

    const HttpReply reply = replyFor(target);
    if (reply.neverAnswer)
        return;
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(reply.delayMs, this, [this, guarded, reply] {
        if (guarded)
            answer(guarded, reply);
    });
}

QByteArray LoopbackHttpServer::requestHeader(int index, const QByteArray& name) const
{
    if (index < 0 || index >= m_requestHeads.size())
        return QByteArray();
    const QList<QByteArray> lines = m_requestHeads.at(index).split('\n');
    for (const QByteArray& line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

HttpReply LoopbackHttpServer::replyFor(const QString& pathAndQuery) const
{
    if (m_replies.contains(pathAndQuery))
        return m_replies.value(pathAndQuery);
    const QString path = pathAndQuery.section(QLatin1Char('?'), 0, 0);
    return m_replies.value(path, m_defaultReply);
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const HttpReply& reply)
{
    if (!reply.raw.isEmpty()) {
        socket->write(reply.raw);
        socket->disconnectFromHost();
        return;
    }
    qint64 announced = reply.truncated ? reply.body.size() * 2 + 1 : reply.body.size();
    if (reply.announcedLength >= 0)
        announced = reply.announcedLength;
    const bool chunked = reply.endless && reply.announcedLength < 0;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    for (const QByteArray& line : reply.extraHeaders)
        head += line + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.endless) {
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, chunked] { stream(socket, chunked); });
        stream(socket, chunked);
        return;
    }
    if (reply.resetAfter >= 0) {
        resetAfterSending(socket, reply.body.left(int(reply.resetAfter)));
        return;
    }
    socket->write(reply.body);
    socket->disconnectFromHost();
}

// A linger time of zero makes the close send a reset at once instead of the orderly end.
void LoopbackHttpServer::resetAfterSending(QTcpSocket* socket, const QByteArray& bytes)
{
    socket->write(bytes);
    socket->flush();
    const linger resetOnClose{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
    socket->abort();
}

// Keeps a little more than a socket buffer's worth of filler queued, so an endless answer
// costs this process little memory however long the client keeps reading.
void LoopbackHttpServer::stream(QTcpSocket* socket, bool chunked)
{
    static const QByteArray filler(64 * 1024, 'f');
    static const QByteArray chunk = QByteArray::number(filler.size(), 16) + "\r\n" + filler + "\r\n";
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * filler.size()) {
        socket->write(chunked ? chunk : filler);
        m_streamedBytes += filler.size();
    }
}

}  // namespace TestSupport
