#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace QMWidgets {

// A progress bar with a small stop button that gives way to a label while no work runs. A press
// on the stop button is reported only through isStopped().
class ComboProgress : public QWidget
{
    Q_OBJECT
public:
    explicit ComboProgress(QWidget* parent);
    ~ComboProgress() override;

    // Idle shows the label; otherwise the bar and the stop button.
    void setIdle(bool idle);
    int value() const;
    // The stop button was pressed since the last progress value.
    bool isStopped() const { return m_stopped; }
    // For its user to give a text or a picture.
    QLabel* label() const { return m_label; }

public slots:
    // 100 or more ends the work; anything less shows the bar with that value.
    void slotSetProgress(int value);
    void slotStopPressed();

private:
    QProgressBar* m_bar = nullptr;
    QPushButton* m_stopButton = nullptr;
    QLabel* m_label = nullptr;
    bool m_stopped = false;
};

}  // namespace QMWidgets
