/*
 * Ties a push button to an AppMenu it owns; the hide calls go straight through to the menu's
 * entries.
 */
#include <QMWidgets/promotion/AppButton.h>

#include <QMWidgets/promotion/AppMenu.h>

namespace QMWidgets {

AppButton::AppButton(QWidget* parent)
    : QPushButton(parent)
{
    m_menu = new AppMenu(this);
    // Signal to signal: whoever uses the button can connect to Quit without knowing the menu.
    connect(m_menu, SIGNAL(quitPressed()), this, SIGNAL(quitPressed()));
    setMenu(m_menu);
}

void AppButton::hideSupportPage() { m_menu->hideSupportPage(); }
void AppButton::hideRate() { m_menu->hideRate(); }
void AppButton::hideMoreApps() { m_menu->hideMoreApps(); }
void AppButton::hideShare() { m_menu->hideShare(); }
void AppButton::hideJoin() { m_menu->hideJoin(); }

}  // namespace QMWidgets
