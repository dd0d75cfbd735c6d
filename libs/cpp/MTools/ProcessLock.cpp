#include <MTools/ProcessLock.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MTools {

namespace {

// The key may hold any character; its hash makes a file name of any key.
QByteArray lockFilePath(const QString& key)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QFile::encodeName(QDir::tempPath() + QStringLiteral("/mtools-lock-") + QString::fromLatin1(hash));
}

bool isSameFile(int file, const QByteArray& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(file, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

}  // namespace

ProcessLock::ProcessLock(const QString& key) : m_path(lockFilePath(key)), m_file(-1) {}

ProcessLock::~ProcessLock()
{
    unlock();
}

bool ProcessLock::tryLock(int msecs)
{
    if (m_file >= 0)
        return true;
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        const int file = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0)
            return false;
        bool locked = false;
        for (;;) {
            if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
                break;
            QThread::usleep(200);
        }
        // The holder before removed the file when it let go; a lock on a removed file keeps
        // nobody out, so the lock is taken again on the file that the name now gives.
        if (locked && isSameFile(file, m_path)) {
            m_file = file;
            return true;
        }
        ::close(file);
        if (!locked || deadline.hasExpired())
            return false;
    }
}

void ProcessLock::unlock()
{
    if (m_file < 0)
        return;
    // Removed while still held, so that nobody takes the lock on a file that is about to go.
    ::unlink(m_path.constData());
    ::close(m_file);
    m_file = -1;
}

bool ProcessLock::isLocked() const
{
    return m_file >= 0;
}

}  // namespace MTools
