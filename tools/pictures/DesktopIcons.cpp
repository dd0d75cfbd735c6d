#include "DesktopIcons.h"

#include "Emblem.h"
#include "ImageBytes.h"

#include <QImage>
#include <QPainter>

namespace DesktopIcons {

QVector<int> sizes()
{
    return {32, 48, 64, 128, 256};
}

QVector<PictureJob> jobs()
{
    QVector<PictureJob> all;
    for (int side : sizes()) {
        PictureJob job;
        job.fileName = QStringLiteral("strumbrella_%1.png").arg(side);
        job.destination = PictureJob::Destination::DesktopIcons;
        job.render = [side] {
            QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
            icon.fill(Qt::transparent);
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::Antialiasing);
            Emblem::paint(painter, QRectF(0, 0, side, side));
            painter.end();
            return ImageBytes::png(icon);
        };
        all.append(job);
    }
    return all;
}

}  // namespace DesktopIcons
