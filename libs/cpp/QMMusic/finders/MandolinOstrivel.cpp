/*
 * Names the instrument whose board and pictures FinderWithBoard puts together.
 */
#include <QMMusic/finders/MandolinOstrivel.h>

namespace QMMusic {

MandolinOstrivel::MandolinOstrivel(QWidget* parent)
    : FinderWithBoard(parent, QStringLiteral("Mandolin"))
{
}

}  // namespace QMMusic
