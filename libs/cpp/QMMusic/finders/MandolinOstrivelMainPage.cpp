/*
 * Only hands the parent and the page's name to OstrivelPage.
 */
#include <QMMusic/finders/MandolinOstrivelMainPage.h>

namespace QMMusic {

MandolinOstrivelMainPage::MandolinOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "MandolinOstrivelMainPage")
{
}

}  // namespace QMMusic
