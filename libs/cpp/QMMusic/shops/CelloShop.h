#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the cello.
class CelloShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit CelloShop(QObject* parent);
};

}  // namespace QMMusic
