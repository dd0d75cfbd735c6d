#include <QMMusic/shops/CelloShop.h>

namespace QMMusic {

CelloShop::CelloShop(QObject* parent) : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {81, 82, 83, 84, 85},  // United States
        {81, 82, 84, 85, 86},  // Germany, Switzerland, Austria
        {80, 81, 82, 83, 84},  // France
        {80, 81, 82, 83, 84},  // United Kingdom
        {80, 81, 82, 83, 84},  // Canada
    };
    chooseLinks(nodes, {"Cello", "Violoncello", "Violoncelle"});
}

}  // namespace QMMusic
