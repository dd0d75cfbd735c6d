#include <QMMusic/shops/BalalaikaShop.h>

namespace QMMusic {

BalalaikaShop::BalalaikaShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {30, 31, 32, 33, 34},  // United States
        {30, 31, 33, 32, 34},  // Germany, Switzerland, Austria
        {26, 27, 28, 29, 30},  // France
        {27, 28, 29, 30, 31},  // United Kingdom
        {26, 27, 28, 29, 30},  // Canada
    };
    chooseLinks(nodes, {"Balalaika", "Balalaika", "Balalaïka"});
}

}  // namespace QMMusic
