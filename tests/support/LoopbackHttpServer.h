#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace TestSupport {

// What the server answers to one path.
struct HttpReply
{
    int status = 200;
    QByteArray body;
    int delayMs = 0;              // wait before answering
    bool neverAnswer = false;     // accept the request and stay silent
    bool truncated = false;       // announce twice the body's length, send the body, hang up
    // Announce the body's length, send only this many bytes of it, then reset the connection
    // (a TCP RST, not an orderly close); negative: send the whole body.
    qint64 resetAfter = -1;
    QByteArray raw;               // when set, sent verbatim instead of a well-formed answer
    QByteArray contentType = "text/plain";
    QList<QByteArray> extraHeaders;  // further head lines, e.g. "Content-Encoding: gzip"
    // After the head, filler bytes without end until the client hangs up: in chunks when no
    // length is announced, else as a plain body of the announced length.
    bool endless = false;
    qint64 announcedLength = -1;  // Content-Length to announce instead of the body's size
};

// A scripted HTTP/1.1 server on 127.0.0.1, inside the test process.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    bool listen();
    quint16 port() const;
    // "http://127.0.0.1:<port>", without a trailing slash.
    QString baseUrl() const;

    // Matched against the request's path with its query first, then the path alone.
    void setReply(const QString& path, const HttpReply& reply);
    // Answer for paths without a reply of their own (404 unless set).
    void setDefaultReply(const HttpReply& reply) { m_defaultReply = reply; }
    void clearReplies() { m_replies.clear(); }

    // Path and query of every request received, in order.
    QStringList requests() const { return m_requests; }
    int requestCount() const { return m_requests.size(); }
    void clearRequests()
    {
        m_requests.clear();
        m_requestHeads.clear();
    }
    // The value of a head line of the request with that index; empty when it has none.
    QByteArray requestHeader(int index, const QByteArray& name) const;
    // Body bytes handed to the sockets of every endless answer so far.
    qint64 streamedBytes() const { return m_streamedBytes; }

signals:
    void requestReceived(const QString& pathAndQuery);

private slots:
    void acceptConnection();

private:
    void readRequest(QTcpSocket* socket);
    HttpReply replyFor(const QString& pathAndQuery) const;
    void answer(QTcpSocket* socket, const HttpReply& reply);
    void stream(QTcpSocket* socket, bool chunked);
    void resetAfterSending(QTcpSocket* socket, const QByteArray& bytes);

    QTcpServer m_server;
    QHash<QString, HttpReply> m_replies;
    HttpReply m_defaultReply;
    QStringList m_requests;
    QList<QByteArray> m_requestHeads;
    QHash<QTcpSocket*, QByteArray> m_pending;
    qint64 m_streamedBytes = 0;
};

}  // namespace TestSupport
