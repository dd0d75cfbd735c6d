#pragma once

#include <QObject>

class QPushButton;

namespace QMWidgets {

// A push button that opens a menu keeps the look of a button under the pointer after its menu
// has closed: the open menu holds the pointer, so the button never learns that the pointer
// left it. This watches the button's menu and, when the menu closes with the pointer elsewhere,
// tells the button that the pointer has left, so its look follows the pointer again.
class MenuHoverReset : public QObject
{
    Q_OBJECT
public:
    // Watches the menu the button has now; the watcher lives as long as the button.
    static void install(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MenuHoverReset(QPushButton* button);

    QPushButton* m_button;
};

}  // namespace QMWidgets
