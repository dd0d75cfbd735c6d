#pragma once

#include <QWidget>

class QPushButton;
class QStateMachine;

namespace QMWidgets {

class CheckButton;

// An on/off switch whose knob slides between the two halves of its track. Give the switch its
// final size, then call init(): the parts are built from that size.
class AniSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit AniSwitch(QWidget* parent);
    ~AniSwitch() override;

    // Builds the switch once; later calls do nothing.
    void init(bool withIcon, bool on);
    // Before init() the switch is off and cannot be switched.
    bool isOn() const;
    void setOn(bool on);

public slots:
    void slotSetOn();
    void slotSetOff();

signals:
    // Once for every change of state, however it was caused.
    void toggled(bool on);

private:
    void buildStateMachine(bool on);

    CheckButton* m_iconButton = nullptr;
    QStateMachine* m_stateMachine = nullptr;
    QPushButton* m_knob = nullptr;
    QWidget* m_track = nullptr;
    bool m_built = false;
};

}  // namespace QMWidgets
