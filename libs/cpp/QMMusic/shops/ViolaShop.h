#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the viola.
class ViolaShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit ViolaShop(QObject* parent);
};

}  // namespace QMMusic
