/*
 * Shows the picture stretched to the widget's size under a dark caption band, and turns a
 * left-button drag into a file drag. The press stores its position, and later moves are measured
 * against it until the drag distance is passed. The picture is then written to a PNG file, whose
 * local URL is what the drop target receives. The full-size pixmap is kept, so scaling affects the
 * display and the drag image but not the file.
 */
#include <QMWidgets/_ImageNoteEditor/NoteEditDragPreview.h>

#include <QMWidgets/application/App.h>

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <cstdlib>

namespace QMWidgets {

namespace {

// Another program may still hold the file of an earlier drag; the next free number is used then.
constexpr int DragFileCount = 32;
constexpr int BandHeight = 15;

// Number 0 adds no digit: the names run VureRizOrozDrag.png, VureRizOrozDrag1.png and so on. The
// folder must end in "/", as the name is appended directly.
QString dragFileName(int number)
{
    const QString folder = App::instance() ? App::instance()->dataFolder(true) : QDir::homePath() + QLatin1Char('/');
    return folder + QStringLiteral("VureRizOrozDrag") + (number > 0 ? QString::number(number) : QString())
           + QStringLiteral(".png");
}

}  // namespace

NoteEditDragPreview::NoteEditDragPreview(QWidget* parent) : QWidget(parent)
{
    setMinimumWidth(60);
    setMinimumHeight(50);
}

NoteEditDragPreview::~NoteEditDragPreview() = default;

void NoteEditDragPreview::slotSetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void NoteEditDragPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressX = qRound(event->localPos().x());
        m_pressY = qRound(event->localPos().y());
    }
    QWidget::mousePressEvent(event);
}

void NoteEditDragPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        // Horizontal and vertical travel added up: from (10, 10) to (14, 17) is 4 + 7 = 11, which
        // starts a drag when the system's distance is 10.
        const int distance = std::abs(event->x() - m_pressX) + std::abs(event->y() - m_pressY);
        if (distance > QApplication::startDragDistance())
            startDrag();
    }
    QWidget::mouseMoveEvent(event);
}

void NoteEditDragPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!m_pixmap.isNull())
        painter.drawPixmap(0, 0, m_pixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 127));
    const QRect band(0, 0, width(), BandHeight);
    painter.drawRect(band);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, tr("Drag"));
    // A gloss over the thumbnail, when the resources hold one.
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/steklo.png")));
}

QString NoteEditDragPreview::writeDragFile() const
{
    for (int number = 0; number < DragFileCount; ++number) {
        const QString path = dragFileName(number);
        // Local to the loop body, so returning the path also closes the file and its data is
        // flushed before the drag offers it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            continue;
        // A picture that cannot be written leaves no empty or broken file to hand over.
        if (m_pixmap.save(&file, "PNG"))
            return path;
        file.remove();
        // Only a failed open moves on to the next number; a failed write ends the search.
        return QString();
    }
    return QString();
}

void NoteEditDragPreview::startDrag()
{
    if (m_pixmap.isNull())
        return;
    const QString path = writeDragFile();
    if (path.isEmpty())
        return;
    auto* mimeData = new QMimeData;
    mimeData->setUrls({QUrl::fromLocalFile(path)});
    // exec() runs an event loop of its own, in which the drag object can be deleted; the guarded
    // pointer then reads null and deleteLater() is skipped.
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mimeData);
    drag->setPixmap(m_pixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    drag->exec(Qt::CopyAction);
    if (drag)
        drag->deleteLater();
}

}  // namespace QMWidgets
