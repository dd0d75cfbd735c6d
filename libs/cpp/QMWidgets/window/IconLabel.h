#pragma once

#include <QLabel>

namespace QMWidgets {

// The small window icon in a frameless window's title bar.
class IconLabel : public QLabel
{
    Q_OBJECT
public:
    explicit IconLabel(QWidget* parent);
    ~IconLabel() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace QMWidgets
