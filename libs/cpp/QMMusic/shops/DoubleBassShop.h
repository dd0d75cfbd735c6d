#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the double bass.
class DoubleBassShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit DoubleBassShop(QObject* parent);
};

}  // namespace QMMusic
