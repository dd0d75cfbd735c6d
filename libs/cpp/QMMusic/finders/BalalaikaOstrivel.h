#pragma once

#include <QMMusic/finders/BalalaikaBoard.h>
#include <QMMusic/finders/FinderWithBoard.h>

namespace QMMusic {

// The balalaika's notes finder: its fingerboard under the staff panel, with find and training modes.
class BalalaikaOstrivel : public FinderWithBoard<BalalaikaBoard>
{
    Q_OBJECT
public:
    explicit BalalaikaOstrivel(QWidget* parent);
};

}  // namespace QMMusic
