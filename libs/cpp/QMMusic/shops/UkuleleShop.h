#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the ukulele.
class UkuleleShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit UkuleleShop(QObject* parent);
};

}  // namespace QMMusic
