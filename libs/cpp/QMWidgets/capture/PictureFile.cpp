/*
 * Encodes a picture as PNG through QSaveFile, whose temporary file replaces the target only in
 * commit(), so an older file at the path survives a failed write.
 */
#include <QMWidgets/capture/PictureFile.h>

#include <QSaveFile>

namespace QMWidgets {

bool writePngFile(const QPixmap& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace QMWidgets
