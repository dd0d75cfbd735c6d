/*
 * Pairs the balalaika's finder with its shop as the two type arguments of the page template, which
 * supplies the behaviour.
 */
#pragma once

#include <QMMusic/finders/BalalaikaOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/BalalaikaShop.h>

namespace QMMusic {

// The balalaika's notes-finder page.
class BalalaikaOstrivelMainPage : public OstrivelPage<BalalaikaOstrivel, BalalaikaShop>
{
    Q_OBJECT
public:
    explicit BalalaikaOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
