/*
 * Gives the page template its object name; the template builds the page.
 */
#include <QMMusic/finders/PianoOstrivelMainPage.h>

namespace QMMusic {

PianoOstrivelMainPage::PianoOstrivelMainPage(QWidget* parent)
    : OstrivelPage(parent, "PianoOstrivelMainPage")
{
}

}  // namespace QMMusic
