/*
 * Passes the parent and the page's name to the page template.
 */
#include <QMMusic/finders/UkuleleOstrivelMainPage.h>

namespace QMMusic {

UkuleleOstrivelMainPage::UkuleleOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "UkuleleOstrivelMainPage")
{
}

}  // namespace QMMusic
