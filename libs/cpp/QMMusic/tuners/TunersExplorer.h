#pragma once

#include <QFrame>

namespace QMMusic {

// The instrument chooser at the left of the tuner window: the common Repeat, Pitch and App bar
// over a grid of eleven picture buttons, one per instrument, and a link to another of the
// maker's applications. The button of the instrument on screen stays checked.
class TunersExplorer : public QFrame
{
    Q_OBJECT
public:
    explicit TunersExplorer(QWidget* parent);
    ~TunersExplorer() override;

signals:
    void showViolin();
    void showViola();
    void showCello();
    void showDoubleBass();
    void showGuitar();
    void showBassGuitar();
    void showUkulele();
    void showBanjo();
    void showMandolin();
    void showBalalaika();
    void showDombra();
    void showMore();
    void repeatModeChangedTo(bool on);
};

}  // namespace QMMusic
