#pragma once

#include <QPushButton>

namespace QMWidgets {

// A checkable push button that reports every change of its checked state, by the user or by
// setChecked, as onClicked() or offClicked().
class CheckButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CheckButton(QWidget* parent);
    ~CheckButton() override;

public slots:
    void slotClicked(bool checked);

signals:
    void onClicked();
    void offClicked();
};

}  // namespace QMWidgets
