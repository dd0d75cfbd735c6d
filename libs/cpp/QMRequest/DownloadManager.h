#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace QMRequest {

// One HTTP GET at a time: turns the end of a reply into done() with the whole body,
// or into error() for any failure, including an abort, a body over the size limit and a body
// shorter than its announced length.
class DownloadManager : public QObject
{
    Q_OBJECT
public:
    explicit DownloadManager(QObject* parent = nullptr);
    ~DownloadManager() override;

    // A reply still in progress is forgotten, not aborted.
    void get(const QUrl& url);
    // Bodies longer than this end as errors (0: no limit); applies to the requests issued afterwards.
    void setMaximumBodySize(qint64 bytes) { m_maximumBodySize = bytes; }

signals:
    void downloadProgress(qlonglong received, qlonglong total);
    void done(QUrl url, QByteArray body);
    void error();

public slots:
    void slotAbort();

private slots:
    void slotFinished(QNetworkReply* reply);
    void slotDownloadProgress(qlonglong received, qlonglong total);
    void slotCheckBodySize();

private:
    QNetworkAccessManager* manager;
    QPointer<QNetworkReply> currentReply;
    qint64 m_maximumBodySize = 0;
};

}  // namespace QMRequest
