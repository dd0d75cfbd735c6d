/*
 * Passes the parent and the page's name to the page template.
 */
#include <QMMusic/finders/ViolinOstrivelMainPage.h>

namespace QMMusic {

ViolinOstrivelMainPage::ViolinOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "ViolinOstrivelMainPage")
{
}

}  // namespace QMMusic
