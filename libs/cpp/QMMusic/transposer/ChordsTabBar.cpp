#include <QMMusic/transposer/ChordsTabBar.h>

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTab>

namespace QMMusic {

ChordsTabBar::ChordsTabBar(QWidget* parent)
    : QTabBar(parent)
{
    // Tabs keep the width the style gives them and stand side by side: stretched over the bar,
    // each would draw its face at one end of a wide slot, scattering the sequence and taking
    // clicks on the empty space beside it.
    setExpanding(false);
}

QSize ChordsTabBar::sizeHint() const
{
    QSize hint = QTabBar::sizeHint();
    if (count() == 0)
        hint.setHeight(qMax(hint.height(), chordTabHeight()));
    return hint;
}

QSize ChordsTabBar::minimumSizeHint() const
{
    QSize hint = QTabBar::minimumSizeHint();
    if (count() == 0)
        hint.setHeight(qMax(hint.height(), chordTabHeight()));
    return hint;
}

int ChordsTabBar::chordTabHeight() const
{
    // Measured the way the tab bar measures each of its tabs, style sheet rules included.
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = shape();
    option.position = QStyleOptionTab::OnlyOneTab;
    option.text = QStringLiteral("G #\nmaj7");
    const int frameHeight = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const int frameWidth = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const QSize contents(fontMetrics().size(Qt::TextShowMnemonic, option.text).width() + frameWidth,
                         qMax(fontMetrics().height(), iconSize().height()) + frameHeight);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this).height();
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
