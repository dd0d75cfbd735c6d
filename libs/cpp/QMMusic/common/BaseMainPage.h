#pragma once

#include <QFrame>

namespace QMWidgets {
class PromoMenuBar;
}

namespace QMMusic {

class MusicShopBase;

// Base of every instrument page: the promotion menu bar the page shows at its top and a place
// for the page's music shop, whose links end the bar's More menu. The page decides its shop
// in initShop; the page's owner calls it once, after the page is built.
class BaseMainPage : public QFrame
{
    Q_OBJECT
public:
    explicit BaseMainPage(QWidget* parent);

    // Valid from construction on. Created without a parent: the page's layout adopts it.
    QMWidgets::PromoMenuBar* menuBar() const { return m_pMenuBar; }

    // Creates the page's shop with the page as parent, stores it in m_pShop and calls
    // addShopActions.
    virtual void initShop() = 0;

protected:
    // Appends separator, "Must Have", "Nice to Have", "Read", "Hear", "See", separator and
    // "Wikipedia" to the More menu.
    void addShopActions();

protected slots:
    void slotMustHave();
    void slotNiceToHave();
    void slotRead();
    void slotHear();
    void slotSee();
    void slotWikipedia();

private:
    void addShopAction(const QString& iconPath, const QString& text, const char* slot);
    void openShopLink(QString (MusicShopBase::*link)() const);

    QMWidgets::PromoMenuBar* m_pMenuBar = nullptr;

protected:
    MusicShopBase* m_pShop = nullptr;
};

}  // namespace QMMusic
