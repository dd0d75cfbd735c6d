/*
 * Paints solid pictures to disk, lists them in a resource collection, compiles that with the rcc
 * tool and registers the result, so that code under test can load them by resource path.
 */
#include "TestPictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QResource>

bool registerTestPictures(const QString& folder, const QString& prefix, const QList<TestPicture>& pictures)
{
    const QString pictureFolder = folder + QStringLiteral("/_resources/imgs/Chords/");
    QDir().mkpath(pictureFolder);
    QString entries;
    for (const TestPicture& picture : pictures) {
        QImage image(picture.size, QImage::Format_RGB32);
        image.fill(picture.colour);
        if (!image.save(pictureFolder + picture.name, picture.format))
            return false;
        // The path is relative to the folder of test.qrc and becomes part of the resource name.
        entries += QStringLiteral("<file>_resources/imgs/Chords/%1</file>").arg(picture.name);
    }
    QFile collection(folder + QStringLiteral("/test.qrc"));
    if (!collection.open(QIODevice::WriteOnly))
        return false;
    // "chordbench/" becomes "chordbench", since the separator before the file path is implied.
    QString resourcePrefix = prefix;
    if (resourcePrefix.endsWith(QLatin1Char('/')))
        resourcePrefix.chop(1);
    collection.write(QStringLiteral("<RCC><qresource prefix=\"/%1\">%2</qresource></RCC>\n")
                         .arg(resourcePrefix, entries)
                         .toUtf8());
    // Closing flushes the text to disk before rcc reads it.
    collection.close();
    const QString compiled = folder + QStringLiteral("/test.rcc");
    const int exitCode = QProcess::execute(QStringLiteral(RCC_PATH),
                                           {QStringLiteral("-binary"), collection.fileName(), QStringLiteral("-o"), compiled});
    return exitCode == 0 && QResource::registerResource(compiled);
}
