#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the guitar.
class GuitarShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit GuitarShop(QObject* parent);
};

}  // namespace QMMusic
