#pragma once

#include <QMMusic/common/BaseMainPage.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QVBoxLayout>

namespace QMMusic {

// A notes-finder page: the page's menu bar on top and the instrument's notes finder under it.
// Its owner calls initShop once after building it, which adds the shop's entries to the menu.
template <typename Finder, typename Shop>
class OstrivelPage : public BaseMainPage
{
public:
    void initShop() override
    {
        m_pShop = new Shop(this);
        addShopActions();
    }

protected:
    OstrivelPage(QWidget* parent, const char* objectName)
        : BaseMainPage(parent)
    {
        setObjectName(QLatin1String(objectName));
        finder = new Finder(nullptr);
        auto* pageLayout = new QVBoxLayout;
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(0);
        pageLayout->addWidget(menuBar());
        pageLayout->addWidget(finder);
        setLayout(pageLayout);
    }

    Finder* finder = nullptr;
};

}  // namespace QMMusic
