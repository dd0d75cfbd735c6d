/*
 * Gives the shared finder the name "Bass" and adds no behaviour.
 */
#include <QMMusic/finders/BassOstrivel.h>

namespace QMMusic {

BassOstrivel::BassOstrivel(QWidget* parent)
    : FinderWithBoard(parent, QStringLiteral("Bass"))
{
}

}  // namespace QMMusic
