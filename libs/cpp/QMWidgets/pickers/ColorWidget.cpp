/*
 * Shows the current colour and opens the colour grid beneath itself. A press moves and toggles the
 * grid, whose colorChanged() comes back to slotColorChanged(), which stores the colour, repaints
 * and passes the signal on. The grid is a child of the swatch, so it is created once, reused for
 * every opening and destroyed with it.
 */
#include <QMWidgets/pickers/ColorWidget.h>

#include <QMWidgets/pickers/ColorWidgetPopup.h>
#include <QMWidgets/pickers/DropDownArrow.h>

#include <QPainter>
#include <QRadialGradient>

namespace QMWidgets {

ColorWidget::ColorWidget(QWidget* parent) : QWidget(parent), m_popup(new ColorWidgetPopup(this, Qt::WindowFlags()))
{
    setAttribute(Qt::WA_MouseTracking);
    setMinimumSize(10, 10);
    m_popup->hide();
    m_popup->setWindowOpacity(1.0);
    // A press on the swatch while the grid is open closes it, and that press must not open it again.
    m_popup->setAttribute(Qt::WA_NoMouseReplay);
    connect(m_popup, SIGNAL(colorChanged(const QColor&)), this, SLOT(slotColorChanged(const QColor&)));
}

ColorWidget::~ColorWidget() = default;

void ColorWidget::setColor(const QColor& color)
{
    m_color = color;
    repaint();
}

void ColorWidget::setPopupOpacity(float opacity)
{
    m_popup->setWindowOpacity(opacity);
}

void ColorWidget::slotColorChanged(const QColor& color)
{
    // The colour is stored before the signal goes out, so a listener that calls color() already
    // gets the new one.
    setColor(color);
    emit colorChanged(color);
}

void ColorWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    // The grid is a window of its own and needs screen coordinates. Its top left corner goes to
    // the swatch's lower left: a swatch at (300, 200) and 20 high opens it at (300, 220). Doing
    // this on each press follows a moved window.
    m_popup->move(corner.x(), corner.y() + height());
    m_popup->setVisible(!m_popup->isVisible());
    QWidget::mousePressEvent(event);
}

void ColorWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area(0, 0, width(), height());
    painter.setBrush(QBrush(m_color));
    painter.drawRect(area);

    // Centre and focus are both (5, 5), so the shine is white near the top left and turns grey
    // half a widget width away. At half opacity the colour beneath still shows through.
    QRadialGradient gloss(QPointF(5, 5), width() / 2, QPointF(5, 5));
    gloss.setColorAt(0, Qt::white);
    gloss.setColorAt(1, Qt::gray);
    painter.setOpacity(0.5);
    painter.setBrush(QBrush(gloss));
    painter.drawRect(area);

    // Back to full opacity, or the arrow would be drawn half transparent as well.
    painter.setOpacity(1.0);
    drawDropDownArrow(painter, size());
}

}  // namespace QMWidgets
