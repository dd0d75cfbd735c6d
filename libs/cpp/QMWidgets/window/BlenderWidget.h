#pragma once

#include <QLabel>

namespace QMWidgets {

// Overlay that dims the main window while another window is in front;
// its look comes from the style sheet rule for "QLabel#MainWidgetBlender".
class BlenderWidget : public QLabel
{
    Q_OBJECT
public:
    explicit BlenderWidget(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace QMWidgets
