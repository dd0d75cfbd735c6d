#pragma once

#include <QLabel>

class QPushButton;
class QTimer;

namespace QMWidgets {

// A full-screen, frameless label on top of every window that holds the keyboard and the mouse,
// and takes them back every 10 ms. Unlock (shown on request) releases them and reports
// unlocked(); the lock returns with the next tick, so the owner destroys the locker to end it.
class ScreenLocker : public QLabel
{
    Q_OBJECT
public:
    explicit ScreenLocker(QWidget* parent);
    ~ScreenLocker() override;

    void showUnlockButton();

public slots:
    void slotLock();
    void slotCheck();
    void slotTest();
    void slotReleaseInputDevices();
    void slotFocusChanged(QWidget* old, QWidget* now);

signals:
    void unlocked();

private:
    void applyLock();

    QPushButton* m_unlockButton = nullptr;
    QTimer* m_lockTimer = nullptr;
};

}  // namespace QMWidgets
