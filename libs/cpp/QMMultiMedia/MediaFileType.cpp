#include <QMMultiMedia/MediaFileType.h>

#include <QStringList>

namespace QMMultiMedia {

namespace {

bool endsWithOneOf(const QString& name, const QStringList& extensions)
{
    for (const QString& extension : extensions) {
        if (name.endsWith(extension))
            return true;
    }
    return false;
}

}  // namespace

int mediaFileType(const QString& name)
{
    static const QStringList video = {".avi", ".mp4", ".mov", ".wmv", ".3gp", ".3g2", ".m4v",
                                      ".mpg", ".flv", ".swf", ".mkv", ".asf", ".vob"};
    static const QStringList audio = {".wav", ".mp3", ".m4a", ".wma", ".ac3", ".aac", ".ogg", ".3ga", ".aiff"};
    static const QStringList image = {".jpg", ".png", ".bmp", ".tif", ".tiff", ".jpeg", ".gif"};
    const QString lower = name.toLower();
    if (endsWithOneOf(lower, video))
        return VideoFileType;
    if (endsWithOneOf(lower, audio))
        return AudioFileType;
    if (endsWithOneOf(lower, image))
        return ImageFileType;
    return OtherFileType;
}

bool isAudioFile(const QString& name)
{
    return mediaFileType(name) == AudioFileType;
}

bool isVideoFile(const QString& name)
{
    return mediaFileType(name) == VideoFileType;
}

bool isImageFile(const QString& name)
{
    return mediaFileType(name) == ImageFileType;
}

}  // namespace QMMultiMedia
