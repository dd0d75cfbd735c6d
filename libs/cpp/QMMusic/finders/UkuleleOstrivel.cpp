/*
 * Supplies the finder template with its parent and the name "Ukulele".
 */
#include <QMMusic/finders/UkuleleOstrivel.h>

namespace QMMusic {

UkuleleOstrivel::UkuleleOstrivel(QWidget* parent)
    : FinderWithBoard(parent, QStringLiteral("Ukulele"))
{
}

}  // namespace QMMusic
