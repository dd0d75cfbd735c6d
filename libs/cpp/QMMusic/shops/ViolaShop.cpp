#include <QMMusic/shops/ViolaShop.h>

namespace QMMusic {

ViolaShop::ViolaShop(QObject* parent) : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {71, 72, 73, 74, 75},  // United States
        {71, 72, 74, 75, 76},  // Germany, Switzerland, Austria
        {70, 71, 72, 73, 74},  // France
        {70, 71, 72, 73, 74},  // United Kingdom
        {70, 71, 72, 73, 74},  // Canada
    };
    chooseLinks(nodes, {"Viola", "Bratsche", "Alto_(instrument)"});
}

}  // namespace QMMusic
