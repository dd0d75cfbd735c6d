#include <QMMusic/shops/MandolinShop.h>

namespace QMMusic {

MandolinShop::MandolinShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {13, 14, 15, 17, 18},  // United States
        {14, 15, 17, 18, 19},  // Germany, Switzerland, Austria
        {11, 12, 13, 14, 15},  // France
        {11, 13, 14, 15, 16},  // United Kingdom
        {11, 12, 13, 14, 15},  // Canada
    };
    chooseLinks(nodes, {"Mandolin", "Mandoline", "Mandoline"});
}

}  // namespace QMMusic
