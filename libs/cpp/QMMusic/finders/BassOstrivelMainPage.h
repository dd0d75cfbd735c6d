/*
 * Pairs the bass's finder with its shop as arguments of the page template, which supplies the
 * behaviour.
 */
#pragma once

#include <QMMusic/finders/BassOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/BassShop.h>

namespace QMMusic {

// The bass's notes-finder page.
class BassOstrivelMainPage : public OstrivelPage<BassOstrivel, BassShop>
{
    Q_OBJECT
public:
    explicit BassOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
