#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the violin.
class ViolinShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit ViolinShop(QObject* parent);
};

}  // namespace QMMusic
