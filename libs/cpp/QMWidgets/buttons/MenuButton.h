#pragma once

#include <QPushButton>

namespace QMWidgets {

// A push button that writes "Menu" in white across its lower half, over its usual look.
class MenuButton : public QPushButton
{
    Q_OBJECT
public:
    MenuButton(const QString& text, QWidget* parent);
    explicit MenuButton(QWidget* parent);
    ~MenuButton() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace QMWidgets
