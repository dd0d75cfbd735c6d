#include <QMViewer/Thumbnail.h>

#include <QPainter>

namespace QMViewer {

Thumbnail::Thumbnail() : QPixmap(30, 30) {}

Thumbnail::Thumbnail(int width, int height) : QPixmap(width, height) {}

Thumbnail::Thumbnail(int width, int height, const QPixmap& source) : QPixmap(width, height)
{
    drawCentered(source.isNull() ? QPixmap()
                                 : source.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation));
}

Thumbnail::Thumbnail(int width, int height, const QImage& source) : QPixmap(width, height)
{
    drawCentered(source.isNull() ? QPixmap()
                                 : QPixmap::fromImage(source.scaled(width, height, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation)));
}

Thumbnail::~Thumbnail() = default;

void Thumbnail::drawCentered(const QPixmap& scaled)
{
    if (isNull())
        return;
    const int dx = (width() - scaled.width()) / 2;
    const int dy = (height() - scaled.height()) / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    painter.setPen(Qt::NoPen);
    painter.drawRect(rect());
    if (!scaled.isNull())
        painter.drawPixmap(dx, dy, scaled.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace QMViewer
