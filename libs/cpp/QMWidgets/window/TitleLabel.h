#pragma once

#include <QLabel>
#include <QPoint>

namespace QMWidgets {

// The title bar of a frameless window: dragging it moves the window. It can carry an overlay,
// a small frameless window glued over the title at an offset, which follows the label around.
class TitleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TitleLabel(QWidget* parent);
    ~TitleLabel() override;

    // Takes ownership of the widget and deletes the previous overlay.
    void setOverlay(QWidget* widget, const QPoint& offset);
    QWidget* overlay() const { return m_overlay; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeOverlay();

    QPoint m_pressPosition;
    QPoint m_overlayOffset;
    QWidget* m_overlay = nullptr;
};

}  // namespace QMWidgets
