/*
 * Adds a translated caption on top of the normal button drawing.
 */
#include <QMWidgets/buttons/MenuButton.h>

#include <QPainter>

namespace QMWidgets {

MenuButton::MenuButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
}

MenuButton::MenuButton(QWidget* parent) : QPushButton(parent)
{
}

MenuButton::~MenuButton() = default;

void MenuButton::paintEvent(QPaintEvent* event)
{
    // The base class paints first, since it would otherwise cover the caption, and is done with
    // the widget before a second painter opens on it.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRect(0, height() / 2, width(), height() / 2), Qt::AlignCenter, tr("Menu"));
}

}  // namespace QMWidgets
