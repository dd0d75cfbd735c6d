#include <QMRequest/DownloadManager.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace QMRequest {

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
    // One byte more than allowed may wait unread, so a body over the limit shows itself while
    // the network layer holds back the rest.
    reply->setReadBufferSize(m_maximumBodySize > 0 ? m_maximumBodySize + 1 : 0);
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
    if (reply->error() != QNetworkReply::NoError)
        emit error();
    else
        emit done(reply->url(), reply->readAll());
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
