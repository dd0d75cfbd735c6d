#pragma once

#include <QFrame>
#include <QMap>

class QTimer;

namespace QMMusic {

class TuneButton;

// The row of ten note buttons at the foot of a tuner page, hidden until a page shows the ones
// its instrument needs. In repeat mode the buttons are checkable: the one checked button is
// the note that sounds again every second.
class ButtonsPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ButtonsPanel(QWidget* parent);
    ~ButtonsPanel() override;

    // The button at that place in the row (0 is the leftmost), null for any other index.
    TuneButton* button(int index) const;

public slots:
    void slotClicked(bool checked);
    void slotTimeOut();
    void slotSetRepeatMode(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotPressed();

private:
    QMap<int, TuneButton*> m_buttons;
    bool m_bRepeatMode = false;
    QTimer* m_pTimer = nullptr;
};

}  // namespace QMMusic
