#include <QMRequest/Downloader.h>

#include <QMRequest/DownloadManager.h>

#include <QMutexLocker>
#include <QSaveFile>
#include <QTimer>

#include <climits>
#include <cmath>

namespace QMRequest {

Downloader::Downloader(QObject* parent)
    : QObject(parent)
    , manager(new DownloadManager(this))
{
    connect(manager, SIGNAL(done(QUrl, QByteArray)), this, SLOT(slotFinished(QUrl, QByteArray)));
    connect(manager, SIGNAL(downloadProgress(qlonglong, qlonglong)), this, SLOT(slotProgress(qlonglong, qlonglong)));
    connect(manager, SIGNAL(error()), this, SLOT(slotError()));
    manager->setMaximumBodySize(DefaultMaximumBodySize);
}

Downloader::~Downloader() = default;

QUrl Downloader::requestUrl(const QString& text)
{
    const bool hasScheme = text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return QUrl(hasScheme ? text : QStringLiteral("http://") + text, QUrl::TolerantMode);
}

void Downloader::setMaximumBodySize(qint64 bytes)
{
    manager->setMaximumBodySize(bytes);
}

QString Downloader::downloadText(const QString& url, int abortMs)
{
    Downloader downloader;
    downloader.setMaximumBodySize(MaximumTextSize);
    if (abortMs > 0)
        QTimer::singleShot(abortMs, &downloader, SLOT(slotAbort()));
    const QByteArray body = downloader.download(url, QEventLoop::AllEvents);
    const int end = body.indexOf('\0');
    return QString::fromLatin1(end < 0 ? body : body.left(end));
}

int Downloader::percentOf(qlonglong received, qlonglong total)
{
    if (total == 0)
        return 0;
    const double percent = std::trunc(double(received) * 100.0 / double(total));
    if (percent >= double(INT_MAX))
        return INT_MAX;
    if (percent <= double(INT_MIN))
        return INT_MIN;
    return int(percent);
}

bool Downloader::fetch(const QString& url, QEventLoop::ProcessEventsFlags flags)
{
    result.clear();
    m_replyEnded = false;
    m_succeeded = false;
    manager->get(requestUrl(url));
    loopFinished = false;
    // The reply may in principle end before the loop runs; exit() would then be lost.
    if (!m_replyEnded)
        loop.exec(flags);
    loopFinished = true;
    busy = false;
    return m_succeeded;
}

QByteArray Downloader::download(const QString& url, QEventLoop::ProcessEventsFlags flags)
{
    if (busy)
        return QByteArray();
    busy = true;
    QMutexLocker locker(&mutex);
    fetch(url, flags);
    return result;
}

void Downloader::downloadToFile(const QString& url, const QString& fileName, QEventLoop::ProcessEventsFlags flags)
{
    if (busy)
        return;
    busy = true;
    QMutexLocker locker(&mutex);
    if (!fetch(url, flags))
        return;
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(result) == result.size())
        file.commit();
}

void Downloader::endWait()
{
    m_replyEnded = true;
    loop.exit(0);
}

void Downloader::slotFinished(QUrl, QByteArray body)
{
    result = body;
    m_succeeded = true;
    endWait();
}

void Downloader::slotError()
{
    endWait();
}

void Downloader::slotAbort()
{
    manager->slotAbort();
}

void Downloader::slotProgress(qlonglong received, qlonglong total)
{
    emit progress(int(qBound<qlonglong>(INT_MIN, received, INT_MAX)));
    emit progressPercent(percentOf(received, total));
}

}  // namespace QMRequest
