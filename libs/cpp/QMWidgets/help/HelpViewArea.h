#pragma once

#include <QFrame>

class QButtonGroup;
class QHBoxLayout;
class QSignalMapper;
class QTimer;

namespace QMWidgets {

class HelpDisplay;

// The slide show: a display, a row of numbered slide buttons and the timer that advances
// to the next slide every four seconds.
class HelpViewArea : public QFrame
{
    Q_OBJECT
public:
    explicit HelpViewArea(QWidget* parent);

    // Appends a numbered button that shows the picture at the path.
    void addSlide(const QString& path);

public slots:
    void slotButtonClicked();
    void slotShowSlide(const QString& path);
    void slotShowNextSlide();
    void slotStartSlideShow();
    void slotStopSlideShow();

private:
    QTimer* m_slideTimer = nullptr;
    HelpDisplay* m_display = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QSignalMapper* m_signalMapper = nullptr;
};

}  // namespace QMWidgets
