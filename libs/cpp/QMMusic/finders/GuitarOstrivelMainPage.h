/*
 * Makes a page by giving the OstrivelPage template the guitar's finder and shop; only a
 * constructor is added.
 */
#pragma once

#include <QMMusic/finders/GuitarOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/GuitarShop.h>

namespace QMMusic {

// The guitar's notes-finder page.
class GuitarOstrivelMainPage : public OstrivelPage<GuitarOstrivel, GuitarShop>
{
    Q_OBJECT
public:
    explicit GuitarOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
