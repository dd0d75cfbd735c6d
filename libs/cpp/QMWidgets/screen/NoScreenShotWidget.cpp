#include <QMWidgets/screen/NoScreenShotWidget.h>

#include <QMWidgets/screen/NoScreeShotFilter.h>

#include <QApplication>

#include <algorithm>

namespace QMWidgets {

NoScreenShotWidget::NoScreenShotWidget(QWidget* parent) : NoScreenShotWidget(QString(), parent)
{
}

NoScreenShotWidget::NoScreenShotWidget(const QString& text, QWidget* parent) : QLabel(parent)
{
    setText(text.isEmpty() ? QStringLiteral("<H1><CENTER>") + tr("No!") + QStringLiteral("</CENTER></H1>") : text);
    connect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), this, SLOT(slotFocusChanged(QWidget*, QWidget*)));
}

NoScreenShotWidget::~NoScreenShotWidget() = default;

void NoScreenShotWidget::installKeyFilters()
{
    for (QWidget* widget : findChildren<QWidget*>())
        widget->installEventFilter(new NoScreeShotFilter(this));
}

// Hiding the content takes the focus from a focused child without giving it to another widget:
// that move alone must not bring the content back.
void NoScreenShotWidget::slotFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old)
    if (!QApplication::activeWindow())
        NoScreeShotFilter::setContentVisible(this, false);
    else if (now)
        NoScreeShotFilter::setContentVisible(this, true);
}

// With every child hidden no widget can take the focus when the application becomes active
// again, so the window's activation itself brings the content back.
bool NoScreenShotWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        NoScreeShotFilter::setContentVisible(this, QApplication::activeWindow() != nullptr);
    return QLabel::event(event);
}

// The heading is what is left when the content goes; drawn under the content it would peek out
// in pieces between the content's widgets.
void NoScreenShotWidget::paintEvent(QPaintEvent* event)
{
    const QList<QWidget*> content = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const bool contentShown =
        std::any_of(content.cbegin(), content.cend(), [](const QWidget* child) { return !child->isHidden(); });
    if (contentShown)
        QFrame::paintEvent(event);
    else
        QLabel::paintEvent(event);
}

}  // namespace QMWidgets
