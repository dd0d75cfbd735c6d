#pragma once

#include <QFrame>

class QHBoxLayout;
class QPushButton;

namespace QMMusic {

// The bar every tuner view shares: Repeat (the chosen note sounds every second), Pitch (the
// concert pitch of A4, one of ten standards) and App (the application menu). Both choices are
// the application's (TunerChoices): every bar shows the one made in any of them.
class TunersCommonPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TunersCommonPanel(QWidget* parent);
    ~TunersCommonPanel() override;

    // Stores the pitch as "Pitch"; every bar then shows "A4:<pitch>Hz" on its Pitch button.
    void setPitch(int pitch);

signals:
    void repeatModeChangedTo(bool on);

public slots:
    void slotSetPitch415();
    void slotSetPitch430();
    void slotSetPitch435();
    void slotSetPitch439();
    void slotSetPitch440();
    void slotSetPitch442();
    void slotSetPitch443();
    void slotSetPitch445();
    void slotSetPitch452();
    void slotSetPitch460();
    void slotRepeatModeChanged(bool on);
    void slotAbout();

protected:
    // The bar's row; a subclass appends its own buttons after the last stretch.
    QHBoxLayout* m_pLayout = nullptr;
    QPushButton* m_pPitchButton = nullptr;
    QPushButton* m_pRepeatButton = nullptr;
    QPushButton* m_pAppButton = nullptr;

private slots:
    void slotShowPitch(int pitch);
    // Checks or clears the Repeat button, then passes the state on.
    void slotShowRepeat(bool on);

private:
    void buildPitchMenu();
    void buildAppMenu();
};

}  // namespace QMMusic
