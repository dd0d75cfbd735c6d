#include <QMRequest/DownloadManager.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace QMRequest {

namespace {
constexpr qint64 ReadBufferMargin = 1024 * 1024;
}  // namespace

DownloadManager::DownloadManager(QObject* parent)
    : QObject(parent)
    , manager(new QNetworkAccessManager(this))
{
    connect(manager, SIGNAL(finished(QNetworkReply*)), this, SLOT(slotFinished(QNetworkReply*)));
}

DownloadManager::~DownloadManager() = default;

void DownloadManager::get(const QUrl& url)
{
    QNetworkRequest request(url);
    // Without this the network layer asks for a packed answer and unpacks it on the way, where
    // no limit applies: a few hundred kilobytes of gzip can unpack to gigabytes.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = manager->get(request);
    currentReply = reply;
    // The network layer stops reading once the buffer looks full to it, which may be short of
    // its stated size: with room for only one byte more than allowed, a body without end could
    // stop at exactly the limit and wait for good. The margin lets such a body pass the limit.
    reply->setReadBufferSize(m_maximumBodySize > 0 ? m_maximumBodySize + ReadBufferMargin : 0);
    connect(reply, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(slotDownloadProgress(qlonglong, qlonglong)));
    connect(reply, SIGNAL(metaDataChanged()), this, SLOT(slotCheckBodySize()));
    connect(reply, SIGNAL(readyRead()), this, SLOT(slotCheckBodySize()));
}

// An announced length over the limit fails before any of the body is read; a body without a
// length (or with a false one) fails once more than the limit has arrived.
void DownloadManager::slotCheckBodySize()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply->isFinished() || m_maximumBodySize <= 0)
        return;
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool announcedTooLong = announced.isValid() && announced.toLongLong() > m_maximumBodySize;
    if (announcedTooLong || reply->bytesAvailable() > m_maximumBodySize)
        reply->abort();
}

void DownloadManager::slotFinished(QNetworkReply* reply)
{
    // An aborted reply is closed already: nothing to read.
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QByteArray body = failed ? QByteArray() : reply->readAll();
    // A connection reset in the middle of a body may end the reply without an error: only the
    // announced length tells that the body is cut short.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool cutShort = announced.isValid() && body.size() != announced.toLongLong();
    if (failed || cutShort)
        emit error();
    else
        emit done(reply->url(), body);
    reply->deleteLater();
    // A forgotten earlier reply that ends late must not make the current one unabortable.
    if (currentReply == reply)
        currentReply = nullptr;
}

void DownloadManager::slotDownloadProgress(qlonglong received, qlonglong total)
{
    emit downloadProgress(received, total);
}

void DownloadManager::slotAbort()
{
    // abort() finishes the reply at once, and slotFinished clears currentReply on the way:
    // keep our own pointer for the deletion.
    QNetworkReply* reply = currentReply;
    if (!reply)
        return;
    currentReply = nullptr;
    reply->abort();
    reply->deleteLater();
}

}  // namespace QMRequest
