#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace QMWidgets {

// A clickable label: a picture inside a margin with a text over it. Under the mouse the cursor is
// a pointing hand and the picture is drawn brighter.
class AdvancedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit AdvancedLabel(QWidget* parent);
    ~AdvancedLabel() override;

    void setText(const QString& text);
    void setPixmap(const QPixmap& pixmap);
    // Pixels between the widget's edges and the picture.
    void setMargin(int margin);

signals:
    // A press of any mouse button.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPixmap m_picture;
    int m_margin = 0;
    bool m_hovered = false;
};

}  // namespace QMWidgets
