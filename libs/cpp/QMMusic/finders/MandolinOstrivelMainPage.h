/*
 * Makes a page by giving the OstrivelPage template the mandolin's finder and shop; only a
 * constructor is added.
 */
#pragma once

#include <QMMusic/finders/MandolinOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/MandolinShop.h>

namespace QMMusic {

// The mandolin's notes-finder page.
class MandolinOstrivelMainPage : public OstrivelPage<MandolinOstrivel, MandolinShop>
{
    Q_OBJECT
public:
    explicit MandolinOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
