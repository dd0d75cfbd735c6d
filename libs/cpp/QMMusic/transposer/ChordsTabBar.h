#pragma once

#include <QTabBar>

namespace QMMusic {

// The transposer's tab bar: tells when a tab was clicked and when the number of tabs changed.
class ChordsTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit ChordsTabBar(QWidget* parent = nullptr);

signals:
    // A mouse release over a tab (the tab is already current); none over empty bar space.
    void tabClicked();
    void countChanged(int count);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
};

}  // namespace QMMusic
