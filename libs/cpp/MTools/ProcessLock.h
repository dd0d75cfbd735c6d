#pragma once

#include <QByteArray>
#include <QString>

namespace MTools {

// A lock that one holder at a time owns across the processes of the machine, named by a key:
// an exclusive lock on a file of that name in the temporary folder. The system lets go of it
// when its holder ends in any way, so a crashed holder leaves nothing taken; the file is removed
// when the lock is given up.
class ProcessLock
{
public:
    explicit ProcessLock(const QString& key);
    ~ProcessLock();

    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Waits up to msecs for the lock; true when this object holds it. False at once when the
    // file cannot be made.
    bool tryLock(int msecs);
    void unlock();
    bool isLocked() const;

private:
    QByteArray m_path;
    int m_file;
};

}  // namespace MTools
