/*
 * Gives the shared finder the name "Banjo" and adds no behaviour.
 */
#include <QMMusic/finders/BanjoOstrivel.h>

namespace QMMusic {

BanjoOstrivel::BanjoOstrivel(QWidget* parent)
    : FinderWithBoard(parent, QStringLiteral("Banjo"))
{
}

}  // namespace QMMusic
