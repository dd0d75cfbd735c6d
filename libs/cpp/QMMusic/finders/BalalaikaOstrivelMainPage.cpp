/*
 * Passes the page template its parent and the page's own class name.
 */
#include <QMMusic/finders/BalalaikaOstrivelMainPage.h>

namespace QMMusic {

BalalaikaOstrivelMainPage::BalalaikaOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "BalalaikaOstrivelMainPage")
{
}

}  // namespace QMMusic
