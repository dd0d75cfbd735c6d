#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the banjo.
class BanjoShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit BanjoShop(QObject* parent);
};

}  // namespace QMMusic
