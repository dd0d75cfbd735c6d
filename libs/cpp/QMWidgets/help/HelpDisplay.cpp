/*
 * Setting a picture stores its path and schedules a repaint; the file itself is loaded and scaled
 * during painting, so the result follows the current widget size. An empty path leaves just the
 * frame, an unreadable picture the black ground.
 */
#include <QMWidgets/help/HelpDisplay.h>

#include <QPainter>
#include <QPixmap>
#include <cstdlib>

namespace QMWidgets {

HelpDisplay::HelpDisplay(QWidget* parent)
    : QFrame(parent)
{
}

void HelpDisplay::setPicture(const QString& path)
{
    m_picturePath = path;
    update();
}

void HelpDisplay::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_picturePath.isEmpty())
        return;

    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter.drawRect(rect());

    // Scaled to twice the room and drawn at half size, so that high-density screens get a sharp picture.
    const QPixmap picture(m_picturePath);
    if (picture.isNull())
        return;
    const QPixmap scaled =
        picture.scaled(2 * width(), 2 * height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int drawnWidth = scaled.width() / 2;
    const int drawnHeight = scaled.height() / 2;
    // In a 400 by 300 widget a 1600 by 900 picture is scaled to 800 by 450 and drawn 400 by 225 at
    // x 0, y 37.
    const QRect target(std::abs(width() - drawnWidth) / 2, std::abs(height() - drawnHeight) / 2, drawnWidth,
                       drawnHeight);
    painter.drawPixmap(target, scaled, scaled.rect());
}

}  // namespace QMWidgets
