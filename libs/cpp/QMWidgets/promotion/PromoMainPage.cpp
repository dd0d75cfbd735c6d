/*
 * Creates its menu bar without a parent; the layout that places the bar gives it one.
 */
#include <QMWidgets/promotion/PromoMainPage.h>

#include <QMWidgets/promotion/PromoMenuBar.h>

namespace QMWidgets {

PromoMainPage::PromoMainPage(QWidget* parent)
    : QFrame(parent)
{
    m_menuBar = new PromoMenuBar(nullptr);
}

}  // namespace QMWidgets
