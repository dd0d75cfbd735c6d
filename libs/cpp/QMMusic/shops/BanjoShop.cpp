#include <QMMusic/shops/BanjoShop.h>

namespace QMMusic {

BanjoShop::BanjoShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {50, 51, 52, 53, 54},  // United States
        {58, 59, 60, 61, 62},  // Germany, Switzerland, Austria
        {47, 48, 49, 50, 51},  // France
        {47, 48, 49, 50, 51},  // United Kingdom
        {46, 47, 48, 49, 50},  // Canada
    };
    chooseLinks(nodes, {"Banjo", "Banjo", "Banjo"});
}

}  // namespace QMMusic
