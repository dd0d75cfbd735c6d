#pragma once

#include <QWidget>

namespace QMWidgets {

// The drop-down list of a compact chooser: a frameless window that hides itself as soon as
// another window becomes active.
class UltraRadioBoxPopup : public QWidget
{
    Q_OBJECT
public:
    UltraRadioBoxPopup(QWidget* parent, Qt::WindowFlags flags);
    ~UltraRadioBoxPopup() override;

    bool isHovered() const { return m_hovered; }

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

}  // namespace QMWidgets
