#pragma once

#include <QMMultiMedia/engine/DecodedSample.h>

#include <QHash>
#include <QString>

#include <memory>

namespace QMMultiMedia {

// What tells one version of a file from the next: a file rewritten in place is decoded again.
struct FileStamp
{
    qint64 size = -1;
    qint64 modified = 0;  // milliseconds since the epoch

    // The stamp of a regular file; an invalid stamp for a folder or a missing file.
    static FileStamp of(const QString& path);
    bool isValid() const { return size >= 0; }
    bool operator==(const FileStamp& other) const { return size == other.size && modified == other.modified; }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// Decoded samples kept by absolute path, at most byteLimit bytes of them: the least recently
// used go first. A sample that is still sounding stays alive with the sounds that hold it.
class SampleCache
{
public:
    explicit SampleCache(qint64 byteLimit);

    // The sample for this version of the file, or null; a hit counts as a use.
    std::shared_ptr<const DecodedSample> find(const QString& path, const FileStamp& stamp);
    // Replaces what was kept for the path. A sample larger than the whole limit is not kept.
    void insert(const QString& path, const FileStamp& stamp, std::shared_ptr<const DecodedSample> sample);
    void setByteLimit(qint64 byteLimit);

    bool contains(const QString& path) const { return m_entries.contains(path); }
    int count() const { return m_entries.size(); }
    qint64 bytes() const { return m_bytes; }
    qint64 byteLimit() const { return m_byteLimit; }

private:
    struct Entry
    {
        FileStamp stamp;
        std::shared_ptr<const DecodedSample> sample;
        quint64 lastUse = 0;
    };

    void remove(const QString& path);
    void shrinkTo(qint64 byteLimit);

    QHash<QString, Entry> m_entries;
    qint64 m_byteLimit;
    qint64 m_bytes = 0;
    quint64 m_useClock = 0;
};

}  // namespace QMMultiMedia
