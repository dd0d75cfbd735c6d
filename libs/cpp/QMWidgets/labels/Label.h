#pragma once

#include <QLabel>
#include <QPixmap>

namespace QMWidgets {

// A label that paints one picture at the full sharpness of the screen, either fitted into the
// label (mode 0: whole picture, centred) or filling it (any other mode: cropped right or bottom).
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    ~Label() override;

    // Takes effect at the next paint.
    void setFillMode(int mode) { m_fillMode = mode; }
    void setPixmap(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    int m_fillMode = 0;
};

}  // namespace QMWidgets
