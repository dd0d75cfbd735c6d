/*
 * Pairs the banjo's finder with its shop as type arguments of the page template, which supplies
 * the behaviour.
 */
#pragma once

#include <QMMusic/finders/BanjoOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/BanjoShop.h>

namespace QMMusic {

// The banjo's notes-finder page.
class BanjoOstrivelMainPage : public OstrivelPage<BanjoOstrivel, BanjoShop>
{
    Q_OBJECT
public:
    explicit BanjoOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
