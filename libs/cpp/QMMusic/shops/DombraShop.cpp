#include <QMMusic/shops/DombraShop.h>

#include <QMMusic/shops/ShopHosts.h>

namespace QMMusic {

DombraShop::DombraShop(QObject* parent) : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {101, 102, 103, 104, 105},  // United States
        {101, 102, 0, 104, 0},      // Germany, Switzerland, Austria: no Read and See pages
        {100, 101, 102, 103, 104},  // France
        {100, 101, 102, 103, 104},  // United Kingdom
        {100, 101, 102, 103, 104},  // Canada
    };
    chooseLinks(nodes, {"Dombra", "Dombra", "Dombra"});
    if (shopsInGerman(country())) {
        m_strReadUrl = storeLink(ShopHosts::UnitedStatesStore, nodes.unitedStates[2]);
        m_strSeeUrl = storeLink(ShopHosts::UnitedStatesStore, nodes.unitedStates[4]);
    }
}

}  // namespace QMMusic
