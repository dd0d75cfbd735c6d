#include <QMMusic/shops/UkuleleShop.h>

namespace QMMusic {

UkuleleShop::UkuleleShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {35, 36, 37, 38, 39},  // United States
        {36, 38, 43, 40, 44},  // Germany, Switzerland, Austria
        {31, 32, 33, 34, 36},  // France
        {32, 33, 34, 35, 36},  // United Kingdom
        {31, 32, 33, 34, 35},  // Canada
    };
    chooseLinks(nodes, {"Ukulele", "Ukulele", "Ukulélé"});
}

}  // namespace QMMusic
