#include <QMMultiMedia/ID3Info.h>

#include <QMMultiMedia/MediaFileType.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace QMMultiMedia {

ID3Info::ID3Info(const QString& fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        file.close();

    const QDir folder = QFileInfo(fileName).absoluteDir();
    const QStringList entries = folder.entryList({QStringLiteral("*")}, QDir::Files);
    for (const QString& entry : entries) {
        if (!isImageFile(entry))
            continue;
        QPixmap picture(folder.path() + QLatin1Char('/') + entry);
        if (!picture.isNull()) {
            m_cover = picture;
            break;
        }
    }
    if (m_cover.isNull())
        m_cover = defaultCover();
}

// A grey square with a quaver.
QPixmap ID3Info::defaultCover()
{
    constexpr int side = 256;
    QPixmap picture(side, side);
    picture.fill(QColor(72, 72, 72));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 210, 210));
    painter.drawEllipse(QRectF(70, 160, 64, 46));
    painter.drawRect(QRectF(122, 52, 12, 130));
    QPainterPath flag(QPointF(134, 52));
    flag.cubicTo(QPointF(150, 90), QPointF(200, 95), QPointF(180, 150));
    flag.cubicTo(QPointF(190, 110), QPointF(160, 100), QPointF(134, 92));
    painter.drawPath(flag);
    painter.end();
    return picture;
}

}  // namespace QMMultiMedia
