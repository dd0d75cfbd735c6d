#include <QMMusic/shops/GuitarShop.h>

namespace QMMusic {

GuitarShop::GuitarShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {8, 9, 10, 11, 12},  // United States
        {8, 9, 10, 12, 13},  // Germany, Switzerland, Austria
        {6, 7, 8, 9, 10},  // France
        {6, 7, 8, 9, 10},  // United Kingdom
        {6, 7, 8, 9, 10},  // Canada
    };
    chooseLinks(nodes, {"Guitar", "Gitarre", "Guitare"});
}

}  // namespace QMMusic
