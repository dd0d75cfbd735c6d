#include <QMRequest/FtpClient.h>

#include <QDebug>

#include <limits>

namespace QMRequest {

namespace {

// Whole percent done; 0 while the total is unknown (a reply reports -1) or zero.
int percentDone(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    const double percent = static_cast<double>(done) * 100.0 / static_cast<double>(total);
    if (percent >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (percent <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(percent);
}

}  // namespace

FtpClient::FtpClient(QObject* parent) : QObject(parent) {}

bool FtpClient::cd(const QString& /*folder*/)
{
    return false;
}

bool FtpClient::put(const QByteArray& /*data*/, const QString& /*remoteFileName*/)
{
    return false;
}

bool FtpClient::setTimeouts(qint32 /*connectMs*/, qint32 /*transferMs*/)
{
    return true;
}

bool FtpClient::setPassivePorts(qint32 /*first*/, qint32 /*last*/)
{
    return true;
}

void FtpClient::setTransferMode(int /*mode*/) {}

int FtpClient::connectToHost(const QString& /*host*/, quint16 /*port*/)
{
    return 0;
}

int FtpClient::login(const QString& /*user*/, const QString& /*password*/)
{
    return 0;
}

int FtpClient::rename(const QString& /*from*/, const QString& /*to*/)
{
    return 0;
}

int FtpClient::close()
{
    return 0;
}

void FtpClient::slotReadProgress(qint64 nDone, qint64 nTotal)
{
    emit progress(static_cast<qint32>(nDone));
    const int percent = percentDone(nDone, nTotal);
    emit progressPercent(percent);
    qDebug() << "ProgressDone=" << nDone << "; ProgressTotal=" << nTotal << "; " << percent << "%";
}

void FtpClient::slotDone(bool ok)
{
    m_loop.exit(0);
    emit done(ok);
}

}  // namespace QMRequest
