/*
 * Passes the page template its parent and the page's own class name.
 */
#include <QMMusic/finders/BassOstrivelMainPage.h>

namespace QMMusic {

BassOstrivelMainPage::BassOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "BassOstrivelMainPage")
{
}

}  // namespace QMMusic
