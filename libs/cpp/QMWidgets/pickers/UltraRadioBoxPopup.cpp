/*
 * Hides the list when its window is deactivated and records in m_hovered whether the pointer is
 * over it.
 */
#include <QMWidgets/pickers/UltraRadioBoxPopup.h>

#include <QEvent>

namespace QMWidgets {

UltraRadioBoxPopup::UltraRadioBoxPopup(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
}

UltraRadioBoxPopup::~UltraRadioBoxPopup() = default;

bool UltraRadioBoxPopup::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        hide();
    // The base class must still get the event, since it is what calls enterEvent and leaveEvent.
    return QWidget::event(event);
}

void UltraRadioBoxPopup::enterEvent(QEvent* event)
{
    m_hovered = true;
    QWidget::enterEvent(event);
}

void UltraRadioBoxPopup::leaveEvent(QEvent* event)
{
    m_hovered = false;
    QWidget::leaveEvent(event);
}

}  // namespace QMWidgets
