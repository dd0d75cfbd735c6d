#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the bass guitar.
class BassShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit BassShop(QObject* parent);
};

}  // namespace QMMusic
