/*
 * A label with a fixed object name, by which style sheets and findChild can select it.
 */
#include <QMWidgets/window/BlenderWidget.h>

namespace QMWidgets {

BlenderWidget::BlenderWidget(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("MainWidgetBlender"));
}

void BlenderWidget::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
}

}  // namespace QMWidgets
