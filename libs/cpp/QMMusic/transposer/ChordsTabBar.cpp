#include <QMMusic/transposer/ChordsTabBar.h>

#include <QMouseEvent>

namespace QMMusic {

ChordsTabBar::ChordsTabBar(QWidget* parent)
    : QTabBar(parent)
{
    // Tabs keep the width the style gives them and stand side by side: stretched over the bar,
    // each would draw its face at one end of a wide slot, scattering the sequence and taking
    // clicks on the empty space beside it.
    setExpanding(false);
}

void ChordsTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    QTabBar::mouseReleaseEvent(event);
    // A release beside the tabs would replay the current chord (or an empty one) unasked.
    if (tabAt(event->pos()) >= 0)
        emit tabClicked();
}

void ChordsTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    emit countChanged(count());
}

void ChordsTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    emit countChanged(count());
}

}  // namespace QMMusic
