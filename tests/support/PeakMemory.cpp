#include "PeakMemory.h"

#include <QFile>

namespace TestSupport {

namespace {

// A "VmRSS:"-style line of /proc/self/status in bytes; -1 when missing.
qint64 statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

}  // namespace

PeakMemory::PeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // "5" resets the high-water mark of the resident size to the present size.
    m_available = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    clearRefs.close();
    m_start = statusBytes("VmRSS");
    m_available = m_available && m_start >= 0;
}

qint64 PeakMemory::growth() const
{
    return statusBytes("VmHWM") - m_start;
}

}  // namespace TestSupport
