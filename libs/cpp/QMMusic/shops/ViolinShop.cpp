#include <QMMusic/shops/ViolinShop.h>

namespace QMMusic {

ViolinShop::ViolinShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {1, 3, 4, 5, 7},  // United States
        {1, 2, 4, 6, 7},  // Germany, Switzerland, Austria
        {1, 2, 3, 4, 5},  // France
        {1, 2, 3, 4, 5},  // United Kingdom
        {1, 2, 3, 4, 5},  // Canada
    };
    chooseLinks(nodes, {"Violin", "Violine", "Violon"});
}

}  // namespace QMMusic
