/*
 * Keeps decoded samples by path, each with the stamp of its file version, and their total size in
 * m_bytes. A lookup with another stamp drops the entry, so the caller has to insert a new one.
 * Hits and inserts both take the next number of m_useClock, by which shrinkTo finds what goes
 * first.
 */
#include <QMMultiMedia/engine/SampleCache.h>

#include <QDateTime>
#include <QFileInfo>

namespace QMMultiMedia {

FileStamp FileStamp::of(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return FileStamp();
    return FileStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

SampleCache::SampleCache(qint64 byteLimit) : m_byteLimit(byteLimit)
{
}

std::shared_ptr<const DecodedSample> SampleCache::find(const QString& path, const FileStamp& stamp)
{
    auto entry = m_entries.find(path);
    if (entry == m_entries.end())
        return nullptr;
    if (entry->stamp != stamp) {
        remove(path);
        return nullptr;
    }
    entry->lastUse = ++m_useClock;
    return entry->sample;
}

void SampleCache::insert(const QString& path, const FileStamp& stamp, std::shared_ptr<const DecodedSample> sample)
{
    // Comes before the size check, so the old sample goes even when the new one is refused.
    remove(path);
    if (!sample || sample->bytes() > m_byteLimit)
        return;
    // With a limit of 100 and 70 held, a sample of 40 needs the rest shrunk to 60.
    shrinkTo(m_byteLimit - sample->bytes());
    m_bytes += sample->bytes();
    m_entries.insert(path, Entry{stamp, std::move(sample), ++m_useClock});
}

void SampleCache::setByteLimit(qint64 byteLimit)
{
    m_byteLimit = byteLimit;
    shrinkTo(byteLimit);
}

void SampleCache::remove(const QString& path)
{
    const auto entry = m_entries.constFind(path);
    if (entry == m_entries.constEnd())
        return;
    m_bytes -= entry->sample->bytes();
    m_entries.erase(entry);
}

void SampleCache::shrinkTo(qint64 byteLimit)
{
    while (m_bytes > byteLimit && !m_entries.isEmpty()) {
        auto oldest = m_entries.begin();
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            if (entry->lastUse < oldest->lastUse)
                oldest = entry;
        }
        const QString path = oldest.key();
        remove(path);
    }
}

}  // namespace QMMultiMedia
