#pragma once

#include <QFrame>

namespace QMWidgets {

class PromoMenuBar;

// A page with a promotion menu bar that its subclass places in its own layout.
class PromoMainPage : public QFrame
{
    Q_OBJECT
public:
    explicit PromoMainPage(QWidget* parent);

    PromoMenuBar* menuBar() const { return m_menuBar; }

private:
    PromoMenuBar* m_menuBar = nullptr;
};

}  // namespace QMWidgets
