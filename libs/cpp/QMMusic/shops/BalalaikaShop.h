#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the balalaika.
class BalalaikaShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit BalalaikaShop(QObject* parent);
};

}  // namespace QMMusic
