/*
 * Binds the ukulele finder and its shop to the shared page template, adding only a constructor of
 * its own.
 */
#pragma once

#include <QMMusic/finders/UkuleleOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/UkuleleShop.h>

namespace QMMusic {

// The ukulele's notes-finder page.
class UkuleleOstrivelMainPage : public OstrivelPage<UkuleleOstrivel, UkuleleShop>
{
    Q_OBJECT
public:
    explicit UkuleleOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
