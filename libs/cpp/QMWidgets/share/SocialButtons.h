#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace QMWidgets {

// A text-less share or join button: its pictures come from the application style sheet
// through the object name. Flat, 190 by 35, checkable; hidden when it has no link to open
// (a button for a network without a page would lead nowhere).
QPushButton* createSocialButton(const QString& objectName, bool hasLink);

// The column of the four share or join buttons, spacing 6 and margin 10.
QBoxLayout* socialButtonColumn(QPushButton* facebook, QPushButton* twitter, QPushButton* vkontakte,
                               QPushButton* email);

// The body of the share and join dialogs: an optional heading, the button widget centred in a row,
// and a centred Close button (in a column on a small screen).
QBoxLayout* socialDialogLayout(QWidget* heading, QWidget* buttons, QPushButton* closeButton);

}  // namespace QMWidgets
