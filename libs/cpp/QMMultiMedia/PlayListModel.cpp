#include <QMMultiMedia/PlayListModel.h>

#include <QMMultiMedia/NativeAudioPlayer.h>

#include <MTools/Calendar.h>

#include <QDateTime>
#include <QFileInfo>

namespace QMMultiMedia {

PlayListModel::PlayListModel(QObject* parent) : QAbstractListModel(parent), m_player(new NativeAudioPlayer(this))
{
    connect(m_player, SIGNAL(durationChanged(qlonglong)), this, SLOT(slotDurationChanged(qlonglong)));
    connect(m_player, SIGNAL(failed()), this, SLOT(slotMeasureFailed()));
}

void PlayListModel::setFiles(const QStringList& list)
{
    beginResetModel();
    m_durations.clear();
    m_rowsToMeasure.clear();
    m_measuredRow = -1;
    m_measuring = false;
    m_files = list;
    appendDurations(list);
    endResetModel();
    measureNext();
}

void PlayListModel::appendFiles(const QStringList& list)
{
    if (list.isEmpty())
        return;
    beginResetModel();
    m_files.append(list);
    appendDurations(list);
    endResetModel();
    if (!isMeasuring())
        measureNext();
}

void PlayListModel::setFolder(const QDir& dir, const QStringList& nameFilters)
{
    QStringList paths;
    const QFileInfoList entries = dir.entryInfoList(nameFilters, QDir::Files);
    for (const QFileInfo& entry : entries)
        paths.append(entry.absoluteFilePath());
    setFiles(paths);
}

void PlayListModel::appendDurations(const QStringList& list)
{
    for (int i = 0; i < list.size(); ++i) {
        m_rowsToMeasure.append(m_durations.size());
        m_durations.append(MTools::msecsToTime(0));
    }
}

void PlayListModel::measureNext()
{
    if (m_measuredRow >= 0)  // a file is still loading
        return;
    while (!m_rowsToMeasure.isEmpty()) {
        const int row = m_rowsToMeasure.takeFirst();
        const QString path = m_files.value(row);
        if (path.isEmpty())
            continue;
        m_measuring = true;
        m_measuredRow = row;
        m_player->setFile(path);
        return;
    }
    if (m_measuring) {
        m_measuring = false;
        m_player->setFile(QString());
        emit durationsKnown();
    }
}

void PlayListModel::slotDurationChanged(qlonglong duration)
{
    if (m_measuredRow >= 0 && duration > 0)
        finishMeasuring(duration);
}

void PlayListModel::slotMeasureFailed()
{
    if (m_measuredRow >= 0)
        finishMeasuring(0);
}

void PlayListModel::finishMeasuring(qint64 duration)
{
    const int row = m_measuredRow;
    // A file may report more than once (an error, then invalid media); only the first counts.
    m_measuredRow = -1;
    m_durations[row] = MTools::msecsToTime(duration);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {DurationRole});
    // The next file is set outside the media player's own report.
    QMetaObject::invokeMethod(this, [this] { measureNext(); }, Qt::QueuedConnection);
}

int PlayListModel::rowCount(const QModelIndex&) const
{
    return m_files.size();
}

QVariant PlayListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return QVariant();
    const QString& path = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QFileInfo(path).fileName();
    case ModifiedRole:
        return QFileInfo(path).lastModified();
    case PathRole:
        return path;
    case DurationRole:
        return m_durations.value(index.row());
    default:
        return QVariant();
    }
}

bool PlayListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_files.size() || role != Qt::EditRole)
        return false;
    m_files[index.row()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

QVariant PlayListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return QStringLiteral("Number");
    return QString::number(section);
}

Qt::ItemFlags PlayListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags itemFlags = QAbstractListModel::flags(index);
    if (index.isValid())
        itemFlags |= Qt::ItemIsEditable;
    return itemFlags;
}

}  // namespace QMMultiMedia
