#include <QMMusic/shops/BassShop.h>

namespace QMMusic {

BassShop::BassShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {19, 20, 21, 23, 24},  // United States
        {20, 21, 22, 23, 24},  // Germany, Switzerland, Austria
        {16, 17, 18, 19, 20},  // France
        {17, 18, 19, 20, 21},  // United Kingdom
        {16, 17, 18, 19, 20},  // Canada
    };
    chooseLinks(nodes, {"Bass_guitar", "E-Bass", "Guitare_basse"});
}

}  // namespace QMMusic
