#pragma once

#include <QMMusic/finders/ViolinBoard.h>
#include <QMMusic/finders/FinderWithBoard.h>

namespace QMMusic {

// The violin's notes finder: its fingerboard under the staff panel, with find and training modes.
class ViolinOstrivel : public FinderWithBoard<ViolinBoard>
{
    Q_OBJECT
public:
    explicit ViolinOstrivel(QWidget* parent);
};

}  // namespace QMMusic
