#pragma once

#include <QMMusic/shops/MusicShopBase.h>

namespace QMMusic {

// Store pages and encyclopedia article of the dombra. The German storefront has no reading
// or viewing pages for it, so there those two entries stay on the default storefront.
class DombraShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit DombraShop(QObject* parent);
};

}  // namespace QMMusic
