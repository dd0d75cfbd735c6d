#pragma once

#include <QMMusic/finders/GuitarBoard.h>
#include <QMMusic/finders/FinderWithBoard.h>

namespace QMMusic {

// The guitar's notes finder: its fingerboard under the staff panel, with find and training modes.
class GuitarOstrivel : public FinderWithBoard<GuitarBoard>
{
    Q_OBJECT
public:
    explicit GuitarOstrivel(QWidget* parent);
};

}  // namespace QMMusic
