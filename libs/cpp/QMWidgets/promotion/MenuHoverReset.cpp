/*
 * Filters the events of a button's menu and, on Hide, compares the button's recorded hover state
 * with the real cursor position.
 */
#include <QMWidgets/promotion/MenuHoverReset.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

namespace QMWidgets {

void MenuHoverReset::install(QPushButton* button)
{
    // Set the button's menu before this call; without one nothing is watched.
    if (button && button->menu())
        button->menu()->installEventFilter(new MenuHoverReset(button));
}

MenuHoverReset::MenuHoverReset(QPushButton* button)
    : QObject(button)
    , m_button(button)
{
}

bool MenuHoverReset::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && m_button->underMouse()
        && !m_button->rect().contains(m_button->mapFromGlobal(QCursor::pos()))) {
        // Cleared before the event is sent, so a leave handler that asks underMouse() gets the new
        // state.
        m_button->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_button, &leave);
        m_button->update();
    }
    // The menu still has to handle its own Hide, so the event is not swallowed.
    return QObject::eventFilter(watched, event);
}

}  // namespace QMWidgets
