#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the piano.
class PianoShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit PianoShop(QObject* parent);
};

}  // namespace QMMusic
