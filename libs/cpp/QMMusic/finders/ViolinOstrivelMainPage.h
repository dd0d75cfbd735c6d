/*
 * Binds the violin finder and its shop to the shared page template, adding only a constructor of
 * its own.
 */
#pragma once

#include <QMMusic/finders/ViolinOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/ViolinShop.h>

namespace QMMusic {

// The violin's notes-finder page.
class ViolinOstrivelMainPage : public OstrivelPage<ViolinOstrivel, ViolinShop>
{
    Q_OBJECT
public:
    explicit ViolinOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
