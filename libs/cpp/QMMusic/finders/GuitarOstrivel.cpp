/*
 * Names the instrument whose board and pictures FinderWithBoard puts together.
 */
#include <QMMusic/finders/GuitarOstrivel.h>

namespace QMMusic {

GuitarOstrivel::GuitarOstrivel(QWidget* parent)
    : FinderWithBoard(parent, QStringLiteral("Guitar"))
{
}

}  // namespace QMMusic
