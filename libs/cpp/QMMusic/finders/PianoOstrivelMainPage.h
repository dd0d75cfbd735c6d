/*
 * Binds the page template to the piano's finder and shop, as a concrete class with its own
 * meta-object.
 */
#pragma once

#include <QMMusic/finders/PianoOstrivel.h>
#include <QMMusic/finders/OstrivelPage.h>
#include <QMMusic/shops/PianoShop.h>

namespace QMMusic {

// The piano's notes-finder page.
class PianoOstrivelMainPage : public OstrivelPage<PianoOstrivel, PianoShop>
{
    Q_OBJECT
public:
    explicit PianoOstrivelMainPage(QWidget* parent);
};

}  // namespace QMMusic
