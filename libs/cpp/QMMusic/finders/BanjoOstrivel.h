#pragma once

#include <QMMusic/finders/BanjoBoard.h>
#include <QMMusic/finders/FinderWithBoard.h>

namespace QMMusic {

// The banjo's notes finder: its fingerboard under the staff panel, with find and training modes.
class BanjoOstrivel : public FinderWithBoard<BanjoBoard>
{
    Q_OBJECT
public:
    explicit BanjoOstrivel(QWidget* parent);
};

}  // namespace QMMusic
