#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

namespace QMRequest {

class DownloadManager;

// A blocking HTTP GET: download() waits in a local event loop (the rest of the application keeps
// running) and returns the whole body, or an empty array on any failure. A body longer than the
// size limit is a failure too, found as soon as the length is announced or exceeded. There is no
// time limit of its own; a caller that wants one arms a single-shot timer on slotAbort() before
// the call.
class Downloader : public QObject
{
    Q_OBJECT
public:
    // The limit callers use for requests that have no reason to wait longer.
    static constexpr int StandardAbortMs = 7000;
    // The longest body a downloader accepts unless told otherwise.
    static constexpr qint64 DefaultMaximumBodySize = 64 * 1024 * 1024;
    // The longest answer downloadText accepts: update answers and counters are a few lines.
    static constexpr qint64 MaximumTextSize = 64 * 1024;

    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    QByteArray download(const QString& url, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Replaces fileName only when the download succeeded; a failure leaves an existing file as it was.
    void downloadToFile(const QString& url, const QString& fileName,
                        QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    bool isFinished() const { return loopFinished; }
    // Applies to the downloads started afterwards.
    void setMaximumBodySize(qint64 bytes);

    // One download with a time limit (none when abortMs <= 0) and a body of at most
    // MaximumTextSize bytes; the body up to its first NUL byte, read as Latin-1. Empty on any failure.
    static QString downloadText(const QString& url, int abortMs);

    // The URL requested for a text: "http://" in front unless it already names http or https.
    static QUrl requestUrl(const QString& text);
    // Percentage of received of total, truncated toward zero; 0 for a total of 0, kept within int.
    static int percentOf(qlonglong received, qlonglong total);

signals:
    void progress(int received);
    void progressPercent(int percent);

public slots:
    void slotAbort();

protected slots:
    void slotFinished(QUrl url, QByteArray body);
    void slotProgress(qlonglong received, qlonglong total);
    void slotError();

private:
    // Issues the request and waits; returns whether the reply ended successfully.
    bool fetch(const QString& url, QEventLoop::ProcessEventsFlags flags);
    void endWait();

    QMutex mutex;
    DownloadManager* manager;
    bool loopFinished = false;
    bool busy = false;
    bool m_replyEnded = false;
    bool m_succeeded = false;
    QEventLoop loop;
    QByteArray result;
};

}  // namespace QMRequest
