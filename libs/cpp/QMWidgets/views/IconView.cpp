#include <QMWidgets/views/IconView.h>

#include <QMWidgets/views/ListWidgetItem.h>

#include <QMViewer/Thumbnail.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QDrag>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPointer>

namespace QMWidgets {

namespace {
const QString DragFormat = QStringLiteral("image/x-puzzle-piece");
constexpr int ThumbnailSide = 80;
constexpr int LocationRole = Qt::UserRole + 1;

QString filePathOf(const QListWidgetItem* item)
{
    const auto* fileItem = dynamic_cast<const ListWidgetItem*>(item);
    return fileItem ? fileItem->filePath() : QString();
}
}  // namespace

IconView::IconView(QWidget* parent) : QListWidget(parent), m_contextMenu(new QMenu(this))
{
    setViewMode(QListView::IconMode);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(false);
    setDragEnabled(true);
    setIconSize(QSize(ThumbnailSide, ThumbnailSide));
    setSpacing(10);
    setAcceptDrops(true);
    setDropIndicatorShown(true);

    m_contextMenu->addAction(tr("&Open In Separate View"), this, SLOT(slotSeparateView()));
    m_contextMenu->addAction(QStringLiteral("&Empty2"));
    m_contextMenu->setWindowOpacity(0.6);

    connect(this, SIGNAL(itemClicked(QListWidgetItem*)), this, SLOT(slotItemClicked(QListWidgetItem*)));
    connect(this, SIGNAL(itemDoubleClicked(QListWidgetItem*)), this, SLOT(slotItemDoubleClicked(QListWidgetItem*)));
}

IconView::~IconView() = default;

void IconView::refresh()
{
    addItems(m_folder);
}

void IconView::addPicture(const QPixmap& pixmap, const QPoint& location, const QString& filePath)
{
    auto* item = new ListWidgetItem(this);
    item->setIcon(QIcon(pixmap));
    item->setText(QFileInfo(filePath).baseName());
    item->setData(Qt::UserRole, pixmap);
    item->setData(LocationRole, location);
    item->setBackground(QBrush(Qt::darkGray));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    item->setFilePath(filePath);
}

// The window stays responsive while a long folder loads. Meanwhile the user may pick another
// folder, which starts a newer listing, or close the view: either ends this listing at once.
void IconView::addItems(const QString& folder)
{
    const quint64 listing = ++m_listing;
    clear();
    m_folder = folder;
    // QDir reads an empty path as the working folder, which nobody chose.
    if (folder.isEmpty())
        return;
    const QDir directory(folder);
    const QStringList names = directory.entryList(QStringList(QStringLiteral("*.*")), QDir::Files);
    const QPointer<IconView> alive(this);
    int added = 0;
    for (const QString& name : names) {
        QCoreApplication::processEvents();
        if (!alive || listing != m_listing)
            return;
        const QString path = directory.absoluteFilePath(name);
        const QImage picture(path);
        if (picture.isNull())
            continue;
        addPicture(QMViewer::Thumbnail(ThumbnailSide, ThumbnailSide, QPixmap::fromImage(picture)), QPoint(0, added),
                   path);
        ++added;
    }
}

void IconView::slotItemClicked(QListWidgetItem* item)
{
    if (item)
        emit showItem(filePathOf(item));
}

void IconView::slotItemDoubleClicked(QListWidgetItem* item)
{
    if (item)
        emit showViewerItem(filePathOf(item));
}

void IconView::slotSeparateView()
{
    const QListWidgetItem* item = currentItem();
    if (!item)
        return;
    const QString path = filePathOf(item);
    qDebug() << "$$$$$$$$$$$$$$$$";
    qDebug() << "####:" << path;
    emit showInSeparateView(path);
}

// The menu runs before the press reaches the view, so its entries act on the item that was
// current before the right click.
void IconView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QPointer<IconView> alive(this);
        m_contextMenu->exec(event->screenPos().toPoint());
        if (!alive)
            return;
    }
    QListWidget::mousePressEvent(event);
}

// A drag is followed over the view only when it was welcomed on entering, so both answer alike.
void IconView::dragEnterEvent(QDragEnterEvent* event)
{
    answerDrag(event);
}

void IconView::dragMoveEvent(QDragMoveEvent* event)
{
    answerDrag(event);
}

void IconView::answerDrag(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(DragFormat)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void IconView::dropEvent(QDropEvent* event)
{
    event->ignore();
}

void IconView::startDrag(Qt::DropActions)
{
    QListWidgetItem* item = currentItem();
    if (!item)
        return;
    const QPixmap picture = item->data(Qt::UserRole).value<QPixmap>();
    const QPoint location = item->data(LocationRole).toPoint();

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << picture << location;
    auto* data = new QMimeData;
    data->setData(DragFormat, bytes);

    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));

    // The drag runs its own event loop, in which the view may be refilled or closed.
    const QPointer<IconView> alive(this);
    const QPersistentModelIndex dragged = indexFromItem(item);
    if (drag->exec(Qt::MoveAction) == Qt::MoveAction && alive && dragged.isValid())
        delete takeItem(dragged.row());
}

}  // namespace QMWidgets
