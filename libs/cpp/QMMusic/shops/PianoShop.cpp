#include <QMMusic/shops/PianoShop.h>

namespace QMMusic {

PianoShop::PianoShop(QObject* parent)
    : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {60, 61, 62, 63, 64},  // United States
        {63, 64, 65, 66, 67},  // Germany, Switzerland, Austria
        {57, 58, 59, 60, 61},  // France
        {57, 58, 59, 60, 61},  // United Kingdom
        {56, 57, 58, 59, 60},  // Canada
    };
    chooseLinks(nodes, {"Piano", "Klavier", "Piano"});
}

}  // namespace QMMusic
