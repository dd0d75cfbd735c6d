/*
 * Gives the shared finder the name "Balalaika" and adds no behaviour.
 */
#include <QMMusic/finders/BalalaikaOstrivel.h>

namespace QMMusic {

BalalaikaOstrivel::BalalaikaOstrivel(QWidget* parent)
    : FinderWithBoard(parent, QStringLiteral("Balalaika"))
{
}

}  // namespace QMMusic
