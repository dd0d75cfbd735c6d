/*
 * Scales the stored picture to the label's size in device pixels at each paint and draws it back
 * in logical ones, so no sharpness is lost on dense screens.
 */
#include <QMWidgets/labels/Label.h>

#include <QMWidgets/application/App.h>

#include <QPainter>

namespace QMWidgets {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

Label::~Label() = default;

void Label::setPixmap(const QPixmap& pixmap)
{
    // Kept apart from QLabel's own pixmap, which this method hides but does not set. The base
    // paintEvent() would otherwise draw the picture a second time, unscaled.
    m_pixmap = pixmap;
    update();
}

void Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);

    const qreal ratio = App::devicePixelRatio();
    const int targetWidth = static_cast<int>(width() * ratio);
    const int targetHeight = static_cast<int>(height() * ratio);
    const bool fit = m_fillMode == 0;
    // With ratio 2, a 100 by 50 label asks for 200 by 100. A square picture becomes 100 by 100
    // when fitted, drawn 50 by 50 at left 25; when filling it becomes 200 by 200, drawn 100 by 100
    // from the top left, and the lower half is cut off.
    const QPixmap scaled = m_pixmap.scaled(targetWidth, targetHeight,
                                           fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding,
                                           Qt::SmoothTransformation);
    // Reached without a picture or when the label has no area.
    if (scaled.isNull())
        return;

    const qreal drawnWidth = scaled.width() / ratio;
    const qreal drawnHeight = scaled.height() / ratio;
    const int left = fit ? static_cast<int>((width() - drawnWidth) * 0.5) : 0;
    const int top = fit ? static_cast<int>((height() - drawnHeight) * 0.5) : 0;
    // The empty source rectangle stands for the whole pixmap.
    painter.drawPixmap(QRect(left, top, static_cast<int>(drawnWidth), static_cast<int>(drawnHeight)), scaled,
                       QRect());
}

}  // namespace QMWidgets
