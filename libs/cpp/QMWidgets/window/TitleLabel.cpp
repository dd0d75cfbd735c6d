#include <QMWidgets/window/TitleLabel.h>

#include <QMouseEvent>

namespace QMWidgets {

TitleLabel::TitleLabel(QWidget* parent)
    : QLabel(parent)
{
}

TitleLabel::~TitleLabel()
{
    delete m_overlay;
}

void TitleLabel::setOverlay(QWidget* widget, const QPoint& offset)
{
    if (m_overlay != widget)
        delete m_overlay;
    m_overlay = widget;
    m_overlayOffset = offset;
    if (m_overlay) {
        m_overlay->setWindowFlags(Qt::ToolTip);
        if (isVisible()) {
            placeOverlay();
            m_overlay->show();
        }
    }
}

void TitleLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->localPos().toPoint();
    QLabel::mousePressEvent(event);
}

void TitleLabel::mouseMoveEvent(QMouseEvent* event)
{
    // The press position is taken inside the label, and the label's own place in the
    // window is not added: a label that does not sit at the window's corner shifts it once.
    if (QWidget* window = parentWidget())
        window->move(event->globalPos() - m_pressPosition);
    placeOverlay();
    QLabel::mouseMoveEvent(event);
}

void TitleLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    placeOverlay();
}

void TitleLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (m_overlay) {
        placeOverlay();
        m_overlay->show();
    }
}

void TitleLabel::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    if (m_overlay)
        m_overlay->hide();
}

void TitleLabel::placeOverlay()
{
    if (m_overlay)
        m_overlay->move(mapToGlobal(m_overlayOffset));
}

}  // namespace QMWidgets
