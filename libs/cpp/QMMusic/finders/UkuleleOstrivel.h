#pragma once

#include <QMMusic/finders/UkuleleBoard.h>
#include <QMMusic/finders/FinderWithBoard.h>

namespace QMMusic {

// The ukulele's notes finder: its fingerboard under the staff panel, with find and training modes.
class UkuleleOstrivel : public FinderWithBoard<UkuleleBoard>
{
    Q_OBJECT
public:
    explicit UkuleleOstrivel(QWidget* parent);
};

}  // namespace QMMusic
