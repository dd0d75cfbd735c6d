#pragma once

#include <QPixmap>
#include <QString>

namespace QMWidgets {

// Writes the picture as a PNG file in one step: the file appears only when the whole picture was
// written, so a failure never leaves a partial or empty file. A null picture is a failure.
bool writePngFile(const QPixmap& picture, const QString& path);

}  // namespace QMWidgets
