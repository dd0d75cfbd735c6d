#include <QMViewer/SimpleViewer.h>

#include <QPainter>
#include <QPixmap>

namespace QMViewer {

SimpleViewer::SimpleViewer(QWidget* parent) : QWidget(parent) {}

void SimpleViewer::slotSetItem(QString str)
{
    m_itemPath = str;
}

void SimpleViewer::paintEvent(QPaintEvent* /*event*/)
{
    const QPixmap picture(m_itemPath);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    painter.setPen(Qt::NoPen);
    painter.drawRect(rect());
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void SimpleViewer::resizeEvent(QResizeEvent* event)
{
    repaint();
    QWidget::resizeEvent(event);
}

}  // namespace QMViewer
