/*
 * A plain QLabel that hands each mouse press on to the base class.
 */
#include <QMWidgets/window/IconLabel.h>

namespace QMWidgets {

IconLabel::IconLabel(QWidget* parent)
    : QLabel(parent)
{
}

IconLabel::~IconLabel() = default;

void IconLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
}

}  // namespace QMWidgets
