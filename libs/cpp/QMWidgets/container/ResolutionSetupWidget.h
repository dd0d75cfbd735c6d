#pragma once

#include <QGroupBox>
#include <QSize>
#include <QVector>

class QSlider;
class QSpinBox;

namespace QMWidgets {

// A group that picks a screen resolution: a slider runs over a list of preset sizes and two spin
// boxes show (and let the user edit) the width and height.
class ResolutionSetupWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit ResolutionSetupWidget(QWidget* parent);
    ~ResolutionSetupWidget() override;

    // Appends a preset; the spin boxes go back to the first one.
    void addResolution(const QSize& size);
    // What the spin boxes hold, edited by hand or not.
    QSize resolution() const;

public slots:
    void slotValueChanged(int index);

signals:
    // Only the slider reports; editing a spin box is read when the resolution is asked for.
    void resolutionChanged(const QSize& size);

private:
    void showPreset(int index);

    QVector<int> m_widths;
    QVector<int> m_heights;
    QSlider* m_slider = nullptr;
    QSpinBox* m_widthSpin = nullptr;
    QSpinBox* m_heightSpin = nullptr;
};

}  // namespace QMWidgets
