#pragma once

#include <QFrame>

class QHBoxLayout;

namespace QMWidgets {

// A frame that holds a widget in a row, styled through its object name "MobileSimulator".
class MobileSimulator : public QFrame
{
    Q_OBJECT
public:
    explicit MobileSimulator(QWidget* parent);
    ~MobileSimulator() override;

    // Appends the widget; the frame remembers the newest one.
    void setWidget(QWidget* widget);
    QWidget* widget() const { return m_widget; }

private:
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_widget = nullptr;
};

}  // namespace QMWidgets
