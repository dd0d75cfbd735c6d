#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;

namespace QMWidgets {

// The drop-down grid of a colour swatch: 48 fixed colours in six rows of eight. It closes as
// soon as the mouse leaves it or a colour is picked.
class ColorWidgetPopup : public QWidget
{
    Q_OBJECT
public:
    // The flags are replaced: the grid is always a popup.
    ColorWidgetPopup(QWidget* parent, Qt::WindowFlags flags);
    ~ColorWidgetPopup() override;

    // A flat 20 x 20 button that carries its colour as the picture of its icon.
    QPushButton* makeColorButton(const QColor& color);
    bool isHovered() const { return m_hovered; }

public slots:
    void slotColorChanged();

signals:
    void colorChanged(const QColor& color);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

}  // namespace QMWidgets
