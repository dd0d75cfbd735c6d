/*
 * Supplies the finder template with its parent and the name "Violin".
 */
#include <QMMusic/finders/ViolinOstrivel.h>

namespace QMMusic {

ViolinOstrivel::ViolinOstrivel(QWidget* parent)
    : FinderWithBoard(parent, QStringLiteral("Violin"))
{
}

}  // namespace QMMusic
