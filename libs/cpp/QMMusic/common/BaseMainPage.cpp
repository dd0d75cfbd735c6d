/*
 * Gives an instrument page its menu bar and the shop entries in it. A triggered entry runs its
 * slot, which names one link method of MusicShopBase; openShopLink calls that method on the page's
 * shop and opens the address it returns. The shop is looked up at that moment, not when the
 * entries are added.
 */
#include <QMMusic/common/BaseMainPage.h>

#include <QMMusic/shops/MusicShopBase.h>

#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QUrl>

namespace QMMusic {

// The bar is made here so that a derived constructor can already put menuBar() into its layout.
BaseMainPage::BaseMainPage(QWidget* parent)
    : QFrame(parent)
    , m_pMenuBar(new QMWidgets::PromoMenuBar(nullptr))
{
}

void BaseMainPage::addShopActions()
{
    m_pMenuBar->addMenuSeparator();
    addShopAction(QStringLiteral(":/musthave.png"), tr("Must Have"), SLOT(slotMustHave()));
    addShopAction(QStringLiteral(":/nicetohave.png"), tr("Nice to Have"), SLOT(slotNiceToHave()));
    addShopAction(QStringLiteral(":/read.png"), tr("Read"), SLOT(slotRead()));
    addShopAction(QStringLiteral(":/ohr.png"), tr("Hear"), SLOT(slotHear()));
    addShopAction(QStringLiteral(":/eye.png"), tr("See"), SLOT(slotSee()));
    m_pMenuBar->addMenuSeparator();
    addShopAction(QStringLiteral(":/wikipedia.png"), tr("Wikipedia"), SLOT(slotWikipedia()));
}

void BaseMainPage::addShopAction(const QString& iconPath, const QString& text, const char* slot)
{
    // The page is the action's parent and deletes it with itself.
    auto* action = new QAction(QIcon(QPixmap(iconPath)), text, this);
    // The slots take no argument; Qt lets a slot drop the signal's bool.
    connect(action, SIGNAL(triggered(bool)), this, slot);
    m_pMenuBar->addMenuAction(action);
}

void BaseMainPage::openShopLink(QString (MusicShopBase::*link)() const)
{
    // Until initShop has set the shop, the slots do nothing.
    if (!m_pShop)
        return;
    // TolerantMode lets QUrl repair small slips in the text, such as unencoded spaces.
    QMWidgets::LinkOpener::open(QUrl((m_pShop->*link)(), QUrl::TolerantMode));
}

void BaseMainPage::slotMustHave() { openShopLink(&MusicShopBase::mustHaveUrl); }
void BaseMainPage::slotNiceToHave() { openShopLink(&MusicShopBase::niceToHaveUrl); }
void BaseMainPage::slotRead() { openShopLink(&MusicShopBase::readUrl); }
void BaseMainPage::slotHear() { openShopLink(&MusicShopBase::hearUrl); }
void BaseMainPage::slotSee() { openShopLink(&MusicShopBase::seeUrl); }
void BaseMainPage::slotWikipedia() { openShopLink(&MusicShopBase::wikipediaUrl); }

}  // namespace QMMusic
