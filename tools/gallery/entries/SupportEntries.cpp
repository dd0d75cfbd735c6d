// Windows of the support libraries: the picture viewer and the file-transfer client.

#include "GalleryEntry.h"

#include <QMRequest/FtpGuiClient.h>
#include <QMViewer/Viewer.h>

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

namespace SupportEntries {
namespace {

// Pictures for the viewer that exist however the gallery was built: the slides are made by a
// target of their own, which the gallery does not wait for.
class SamplePictures : public QObject
{
public:
    explicit SamplePictures(QObject* owner) : QObject(owner) {}

    QStringList write()
    {
        QStringList paths;
        if (!m_folder.isValid())
            return paths;
        const QVector<QColor> grounds = {QColor(40, 90, 140), QColor(150, 70, 60)};
        for (int index = 0; index < grounds.size(); ++index) {
            const QString path = m_folder.filePath(QStringLiteral("sample%1.png").arg(index + 1));
            if (picture(grounds.at(index), index + 1).save(path))
                paths << path;
        }
        return paths;
    }

private:
    static QImage picture(const QColor& ground, int number)
    {
        QImage image(640, 420, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, image.width(), image.height());
        fill.setColorAt(0.0, ground.lighter(150));
        fill.setColorAt(1.0, ground.darker(150));
        painter.fillRect(image.rect(), fill);
        painter.setPen(QPen(QColor(250, 240, 200), 6));
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawEllipse(QPoint(image.width() / 2, image.height() / 2), 150, 110);
        QFont font = painter.font();
        font.setPixelSize(48);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Picture %1").arg(number));
        return image;
    }

    QTemporaryDir m_folder;
};

QStringList slidePictures()
{
    QStringList paths;
    const QDir resources(QStringLiteral("Resources"));
    for (const QString& name : resources.entryList({QStringLiteral("SBSlide*_en.jpg")}, QDir::Files, QDir::Name))
        paths << resources.absoluteFilePath(name);
    return paths;
}

// "viewer [PICTURE...]": the given pictures, else the introduction slides, else two drawn ones.
QWidget* makeViewer(const QStringList& arguments)
{
    auto* viewer = new QMViewer::Viewer(nullptr);
    viewer->resize(800, 600);
    QStringList pictures = arguments.isEmpty() ? slidePictures() : arguments;
    if (pictures.isEmpty())
        pictures = (new SamplePictures(viewer))->write();
    viewer->slotSetItems(pictures);
    viewer->slotShowNext();
    return viewer;
}

QWidget* makeFtpClient(const QStringList&)
{
    return new QMRequest::FtpGuiClient(nullptr);
}

const Gallery::Registration viewer({QStringLiteral("viewer"), QStringLiteral("viewer [PICTURE...]"), {{}},
                                    makeViewer});
const Gallery::Registration ftp({QStringLiteral("ftp"), QStringLiteral("ftp"), {{}}, makeFtpClient});

}  // namespace
}  // namespace SupportEntries
