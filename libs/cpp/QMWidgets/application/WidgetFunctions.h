#pragma once

#include <QPixmap>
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

}  // namespace QMWidgets
