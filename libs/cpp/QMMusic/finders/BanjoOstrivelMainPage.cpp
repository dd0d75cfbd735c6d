/*
 * Passes the page template its parent and the page's own class name.
 */
#include <QMMusic/finders/BanjoOstrivelMainPage.h>

namespace QMMusic {

BanjoOstrivelMainPage::BanjoOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "BanjoOstrivelMainPage")
{
}

}  // namespace QMMusic
