#pragma once

#include <QDialog>
#include <QSize>

class QComboBox;

namespace QMWidgets {

class ResolutionSetupWidget;

// The settings of the virtual-resolution container: whether the content is laid out at a
// virtual resolution, and which one. Apply hands the choice over; Ok and Cancel only close.
class VirtualResolutionDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode
    {
        Virtual = 0,
        Normal = 1
    };

    explicit VirtualResolutionDialog(QWidget* parent);
    ~VirtualResolutionDialog() override;

    Mode mode() const;
    QSize virtualResolution() const;

public slots:
    void slotModeChanged(int index);
    void slotApply();

signals:
    // Follows the preset slider as it moves.
    void virtualResolutionChanged(const QSize& size);
    void changeVirtualResolution(const QSize& size);
    // After changeVirtualResolution, on Apply.
    void changeSettings();

private:
    QComboBox* m_modeCombo = nullptr;
    ResolutionSetupWidget* m_virtualResolutionGroup = nullptr;
    ResolutionSetupWidget* m_windowSizeGroup = nullptr;
};

}  // namespace QMWidgets
