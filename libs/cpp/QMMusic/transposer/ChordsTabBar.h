#pragma once

#include <QTabBar>

namespace QMMusic {

// The transposer's tab bar: tells when a tab was clicked and when the number of tabs changed.
// Empty, it keeps the height of a row of tabs, so the strip does not grow with its first tab
// and move the buttons above it away from under the pointer.
class ChordsTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit ChordsTabBar(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A mouse release over a tab (the tab is already current); none over empty bar space.
    void tabClicked();
    void countChanged(int count);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    // The height the style gives a tab holding a chord as the strip writes it.
    int chordTabHeight() const;
};

}  // namespace QMMusic
