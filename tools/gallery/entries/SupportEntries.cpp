// Windows of the support libraries: the picture viewer and the file-transfer client.

#include "GalleryEntry.h"

#include <QMRequest/FtpGuiClient.h>
#include <QMViewer/Viewer.h>

#include <QDir>

namespace {

// The introduction slides are the pictures every build has at hand.
QStringList slidePictures()
{
    QStringList paths;
    const QDir resources(QStringLiteral("Resources"));
    for (const QString& name : resources.entryList({QStringLiteral("SBSlide*_en.jpg")}, QDir::Files, QDir::Name))
        paths << resources.absoluteFilePath(name);
    return paths;
}

QWidget* makeViewer(const QStringList& arguments)
{
    auto* viewer = new QMViewer::Viewer(nullptr);
    viewer->resize(800, 600);
    viewer->slotSetItems(arguments.isEmpty() ? slidePictures() : arguments);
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
