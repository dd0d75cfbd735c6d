/*
 * Only hands the parent and the page's name to OstrivelPage.
 */
#include <QMMusic/finders/GuitarOstrivelMainPage.h>

namespace QMMusic {

GuitarOstrivelMainPage::GuitarOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "GuitarOstrivelMainPage")
{
}

}  // namespace QMMusic
