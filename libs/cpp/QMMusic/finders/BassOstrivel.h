#pragma once

#include <QMMusic/finders/BassBoard.h>
#include <QMMusic/finders/FinderWithBoard.h>

namespace QMMusic {

// The bass's notes finder: its fingerboard under the staff panel, with find and training modes.
class BassOstrivel : public FinderWithBoard<BassBoard>
{
    Q_OBJECT
public:
    explicit BassOstrivel(QWidget* parent);
};

}  // namespace QMMusic
