#include <QMViewer/PreviewArea.h>

#include <QAction>
#include <QDebug>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace QMViewer {

namespace {
constexpr double kMenuOpacity = 0.6;
}

PreviewArea::PreviewArea(QWidget* parent)
    : QFrame(parent)
    , m_itemPath(QLatin1String(""))
    , m_menu(new QMenu(this))
{
    // Painting straight to the screen would bypass the paint event on this platform, so only
    // the opaque-paint hint is kept: the paint event covers the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(30, 30);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);

    m_picture = Thumbnail(width(), height());
    m_picture.fill(Qt::darkGray);

    m_menu->addAction(tr("&Edit"), this, SLOT(slotEditItem()));
    QMenu* operations = m_menu->addMenu(tr("&Operations"));
    operations->addAction(tr("&Rotate"), this, SLOT(slotOperateItem()));
    operations->addAction(tr("&Negate"), this, SLOT(slotOperateItem()));
    operations->addAction(tr("&Contrast/Brightnes/Intensity"), this, SLOT(slotOperateItem()));
    m_menu->addAction(tr("&Empty2"));
    operations->setWindowOpacity(kMenuOpacity);
    m_menu->setWindowOpacity(kMenuOpacity);
}

QPixmap PreviewArea::pixmap() const
{
    return m_fittedPicture;
}

void PreviewArea::displayItem(QString str)
{
    const QImage image = str.isEmpty() ? QImage() : QImage(str);
    if (image.isNull()) {
        qDebug() << tr("Cannot load %1.").arg(str);
        return;
    }
    m_itemPath = str;
    m_picture = Thumbnail(image.width(), image.height(), image);
    m_fittedPicture = Thumbnail(width(), height(), m_picture);
    update();
}

void PreviewArea::displayPixmap(QPixmap pix)
{
    m_picture = Thumbnail(pix.width(), pix.height(), pix);
    update();
}

void PreviewArea::slotEditItem()
{
    if (!m_itemPath.isNull())
        emit editItem(m_itemPath);
}

void PreviewArea::slotOperateItem()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (m_itemPath.isNull() || !action)
        return;
    emit operateItem(m_itemPath, action->text());
}

void PreviewArea::reloadItem()
{
    displayItem(m_itemPath);
}

void PreviewArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        m_menu->exec(event->screenPos().toPoint());
}

void PreviewArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit showItem(m_itemPath);
}

void PreviewArea::paintEvent(QPaintEvent* event)
{
    m_fittedPicture = Thumbnail(width(), height(), m_picture);
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_fittedPicture);
    }
    QFrame::paintEvent(event);
}

}  // namespace QMViewer
