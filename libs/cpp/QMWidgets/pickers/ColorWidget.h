#pragma once

#include <QColor>
#include <QWidget>

namespace QMWidgets {

class ColorWidgetPopup;

// A small colour swatch; a press drops down a grid of 48 colours, and picking one makes it the
// swatch's colour.
class ColorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColorWidget(QWidget* parent);
    ~ColorWidget() override;

    QColor color() const { return m_color; }
    // Emits nothing.
    void setColor(const QColor& color);
    void setPopupOpacity(float opacity);

public slots:
    void slotColorChanged(const QColor& color);

signals:
    // The user picked a colour.
    void colorChanged(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorWidgetPopup* m_popup = nullptr;
    QColor m_color{Qt::green};
};

}  // namespace QMWidgets
