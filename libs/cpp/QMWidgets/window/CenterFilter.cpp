/*
 * Centres widgets as they are shown: installed as an event filter on a widget, it reacts to the
 * Show event, computes a target from two sizes and moves the widget there.
 */
#include <QMWidgets/window/CenterFilter.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QEvent>
#include <QWidget>

namespace QMWidgets {

CenterFilter::CenterFilter(QObject* parent) : QObject(parent)
{
}

CenterFilter::~CenterFilter() = default;

// Only the sizes count: a window is centred as measured from the screen's origin.
bool CenterFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QWidget* parent = widget->parentWidget();
    const QSize reference = parent ? parent->size() : QApplication::desktop()->size();
    // Each half is cut to a whole number separately: 801 wide in 1000 gives 500 - 400 = 100.
    const QPoint target(reference.width() / 2 - widget->width() / 2, reference.height() / 2 - widget->height() / 2);
    if (widget->pos() != target)
        widget->move(target);
    return false;
}

}  // namespace QMWidgets
