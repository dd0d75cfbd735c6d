#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// Small helpers that give the framework's widgets their common look.
namespace QMWidgets {

// Sets the object name, and the tool tip only when it is not empty.
void setNameAndToolTip(QWidget* widget, const QString& name, const QString& toolTip);
// Object name "PushButton", flat, at least 32 pixels high.
void styleAsPushButton(QPushButton* button);
// Flat, 32 by 32.
void styleAsSquareButton(QPushButton* button);
// Window opacity 1.3 - v/100 from "TransparencyParameters/ChartDialogs" (default 35).
void applyDialogOpacity(QWidget* widget);
// The same from "TransparencyParameters/ContextMenus", for the widget and every menu inside it.
void applyContextMenuOpacity(QWidget* widget);
// A picture of the primary screen; a null picture when the grab fails.
QPixmap grabDesktop();
// The rectangle that has the two points as opposite corners, both inside it, whichever way the
// mouse went from one to the other (QRect::normalized would lose a pixel on leftward drags).
QRect rectBetween(const QPoint& a, const QPoint& b);

}  // namespace QMWidgets
