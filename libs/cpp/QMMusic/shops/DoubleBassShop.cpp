#include <QMMusic/shops/DoubleBassShop.h>

namespace QMMusic {

DoubleBassShop::DoubleBassShop(QObject* parent) : MusicShopBase(parent)
{
    static const StoreNodes nodes = {
        {91, 92, 93, 94, 95},  // United States
        {91, 92, 94, 95, 96},  // Germany, Switzerland, Austria
        {90, 91, 92, 93, 94},  // France
        {90, 91, 92, 93, 94},  // United Kingdom
        {90, 91, 92, 93, 94},  // Canada
    };
    chooseLinks(nodes, {"Double_bass", "Kontrabass", "Contrebasse"});
}

}  // namespace QMMusic
