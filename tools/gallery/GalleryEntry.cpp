#include "GalleryEntry.h"

namespace Gallery {

namespace {

QVector<Entry>& registry()
{
    static QVector<Entry> all;
    return all;
}

}  // namespace

void registerEntry(Entry entry)
{
    registry().append(std::move(entry));
}

const QVector<Entry>& entries()
{
    return registry();
}

const Entry* findEntry(const QString& name)
{
    for (const Entry& entry : registry()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

}  // namespace Gallery
