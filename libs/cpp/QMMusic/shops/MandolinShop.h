#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the mandolin.
class MandolinShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit MandolinShop(QObject* parent);
};

}  // namespace QMMusic
