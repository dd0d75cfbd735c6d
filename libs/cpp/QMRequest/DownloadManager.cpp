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
    QNetworkReply* reply = manager->get(QNetworkRequest(url));
    currentReply = reply;
    connect(reply, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(slotDownloadProgress(qlonglong, qlonglong)));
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
