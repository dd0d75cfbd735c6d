#include <QMWidgets/screen/NoScreeShotFilter.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace QMWidgets {

NoScreeShotFilter::NoScreeShotFilter(QObject* parent) : QObject(parent)
{
}

NoScreeShotFilter::~NoScreeShotFilter() = default;

bool NoScreeShotFilter::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched)
    if (event->type() != QEvent::KeyPress)
        return false;
    if (parent())
        setContentVisible(parent(), false);
    return true;
}

namespace {
bool lies(const QObject* object, const QObject* within)
{
    for (; object; object = object->parent()) {
        if (object == within)
            return true;
    }
    return false;
}
}  // namespace

void NoScreeShotFilter::setContentVisible(QObject* owner, bool visible)
{
    // A focused child that is hidden hands the focus on to the next child, which would make
    // the content take part in focus changes while it is going away.
    QWidget* focused = QApplication::focusWidget();
    if (!visible && focused && focused != owner && lies(focused, owner))
        focused->clearFocus();
    showOrHide(owner, visible);
}

void NoScreeShotFilter::showOrHide(QObject* owner, bool visible)
{
    for (QObject* child : owner->children()) {
        if (!child->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(child);
        if (widget->isWindow())
            continue;
        widget->setVisible(visible);
        showOrHide(widget, visible);
    }
}

}  // namespace QMWidgets
