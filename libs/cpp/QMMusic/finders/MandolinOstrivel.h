#pragma once

#include <QMMusic/finders/MandolinBoard.h>
#include <QMMusic/finders/FinderWithBoard.h>

namespace QMMusic {

// The mandolin's notes finder: its fingerboard under the staff panel, with find and training modes.
class MandolinOstrivel : public FinderWithBoard<MandolinBoard>
{
    Q_OBJECT
public:
    explicit MandolinOstrivel(QWidget* parent);
};

}  // namespace QMMusic
